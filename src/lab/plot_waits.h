// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The waits of a plot run. Each sleeps in the event loop, so the window stays responsive
// and no core is kept busy, and waits the last stretch before its end exactly, so samples
// are taken on time. Each ends at once on a stop request (a menu item, Esc) or when the
// window is closing, whatever the time fields hold.

#include "lab/plot_clock.h"

namespace lab {

// The flags that end a wait early.
struct WaitBreakers {
    const bool& stopRequested;
    const bool& windowClosing;

    bool broken() const { return stopRequested || windowClosing; }
};

// Lets events run until the clock reaches `end` (at once for a NaN end). False when a stop
// request or the closing ended the wait first.
bool WaitUntil(PlotClock& clock, double end, const WaitBreakers& breakers);

// The sample schedule of a timed mode. Made when the mode takes dt := MeasDelay; that clock
// reading is its origin, and sample n is taken no earlier than origin + n * dt. A late
// sample does not move the schedule: the ones after it follow without waiting until the
// schedule is met again. A dt of 0 or below never waits.
class SampleSchedule {
  public:
    SampleSchedule(PlotClock& clock, double intervalMillis);
    // Waits until the next sample is due, then moves the deadline on by one interval. False
    // when a stop request or the closing ended the wait: no further sample is to be taken.
    bool waitForNextSample(const WaitBreakers& breakers);

  private:
    PlotClock& clock_;
    double interval_;
    double deadline_;
};

// The wait between two plot cycles: `millis` from now (none when it is not a number).
void RepeatWait(PlotClock& clock, double millis, const WaitBreakers& breakers);

}  // namespace lab
