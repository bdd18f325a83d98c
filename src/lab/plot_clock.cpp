// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/plot_clock.h"

#include "serial/clock.h"
#include "serial/pending_events.h"

namespace lab {

// Forwards the plot clock's calls to the serial clock and event functions and holds no state, so
// every instance reads the same time.
double SerialPlotClock::now() {
    return serial::ClockMillis();
}

void SerialPlotClock::letEventsRun() {
    serial::ProcessPendingEvents();
}

void SerialPlotClock::sleepInEvents(double ms) {
    serial::SleepInPendingEvents(ms);
}

void SerialPlotClock::busyWait(double ms) {
    serial::WaitMillis(ms);
}

}  // namespace lab
