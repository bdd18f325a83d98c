// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/pending_events.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "serial/port_services.h"
#include "serial/sleep_precision.h"

namespace serial {

void ProcessPendingEvents() {
    if (const auto& hook = InstalledPortServices().processPendingEvents) hook();
}

void SleepInPendingEvents(double millis) {
    if (const auto& hook = InstalledPortServices().sleepInPendingEvents) {
        hook(millis);
        return;
    }
    ProcessPendingEvents();
    // !(millis > 0) also holds for a NaN.
    if (!(millis > 0)) return;
    const double slice = std::min(millis, kSleepSliceWithoutHook);
    SleepFor(std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double, std::milli>(slice)));
}

void LetEventsRunWhileWaiting() {
    SleepInPendingEvents(0);
}

}  // namespace serial
