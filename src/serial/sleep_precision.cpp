// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/sleep_precision.h"

#include <thread>

namespace serial {

void AskForFineSleeps() {}

// A thread put to sleep wakes some tens of microseconds late on an idle machine.
std::chrono::microseconds SpinStretch() {
    return std::chrono::microseconds(200);
}

void SleepFor(std::chrono::nanoseconds duration) {
    if (duration > std::chrono::nanoseconds::zero()) std::this_thread::sleep_for(duration);
}

}  // namespace serial
