// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/sleep_precision.h"

namespace serial {

void AskForFineSleeps() {}

// A thread put to sleep wakes some tens of microseconds late on an idle machine.
std::chrono::microseconds SpinStretch() {
    return std::chrono::microseconds(200);
}

}  // namespace serial
