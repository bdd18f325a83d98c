#include "lab/plot_waits.h"

namespace lab {
namespace {

// Lets events run until the clock reaches `end`. A comparison with a NaN end is false, so
// such a wait ends at once.
void WaitUntil(PlotClock& clock, double end, const bool& windowClosing) {
    while (!windowClosing && clock.now() < end)
        clock.letEventsRun();
}

}  // namespace

SampleSchedule::SampleSchedule(PlotClock& clock, double intervalMillis)
    : clock_(clock), interval_(intervalMillis), deadline_(clock.now() + intervalMillis) {}

void SampleSchedule::waitForNextSample(const bool& windowClosing) {
    WaitUntil(clock_, deadline_, windowClosing);
    deadline_ += interval_;
}

void RepeatWait(PlotClock& clock, double millis, const bool& windowClosing) {
    WaitUntil(clock, clock.now() + millis, windowClosing);
}

}  // namespace lab
