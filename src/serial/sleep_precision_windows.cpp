// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>
// after windows.h, whose types it builds on
#include <timeapi.h>

#include "serial/sleep_precision.h"

namespace serial {

void AskForFineSleeps() {
    static const bool asked = timeBeginPeriod(1) == TIMERR_NOERROR;
    static_cast<void>(asked);
}

// With a 1 ms timer a sleep ends up to about a millisecond late.
std::chrono::microseconds SpinStretch() {
    return std::chrono::microseconds(1500);
}

}  // namespace serial
