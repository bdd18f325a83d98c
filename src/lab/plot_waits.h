#pragma once
// The waits of a plot run. Each polls the plot clock and lets pending events run while it
// waits, so the window stays responsive; each ends at once when the window is closing.
// A stop request (a menu item) does not shorten them.

#include "lab/plot_clock.h"

namespace lab {

// The sample schedule of a timed mode. Made when the mode takes dt := MeasDelay; that clock
// reading is its origin, and sample n is taken no earlier than origin + n * dt. A late
// sample does not move the schedule: the ones after it follow without waiting until the
// schedule is met again. A dt of 0 or below never waits.
class SampleSchedule {
  public:
    SampleSchedule(PlotClock& clock, double intervalMillis);
    // Waits until the next sample is due, then moves the deadline on by one interval.
    void waitForNextSample(const bool& windowClosing);

  private:
    PlotClock& clock_;
    double interval_;
    double deadline_;
};

// The wait between two plot cycles: `millis` from now (none when it is not a number).
void RepeatWait(PlotClock& clock, double millis, const bool& windowClosing);

}  // namespace lab
