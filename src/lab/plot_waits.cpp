// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/plot_waits.h"

namespace lab {
namespace {

// The event loop's timers wake up to a millisecond or two after the mark; this last stretch
// before the end is waited with the exact wait, which lets no events through for that long.
constexpr double kExactStretchMillis = 3;

}  // namespace

bool WaitUntil(PlotClock& clock, double end, const WaitBreakers& breakers) {
    for (;;) {
        if (breakers.broken()) return false;
        const double left = end - clock.now();
        if (!(left > 0)) return true;  // also for a NaN end
        if (left > kExactStretchMillis) {
            clock.sleepInEvents(left - kExactStretchMillis);
        } else {
            clock.busyWait(left);
        }
    }
}

SampleSchedule::SampleSchedule(PlotClock& clock, double intervalMillis)
    : clock_(clock), interval_(intervalMillis), deadline_(clock.now() + intervalMillis) {}

bool SampleSchedule::waitForNextSample(const WaitBreakers& breakers) {
    // With no interval every sample is due at once: the clock, slow to read on some virtual
    // machines, need not be asked.
    if (!(interval_ > 0)) return !breakers.broken();
    const bool due = WaitUntil(clock_, deadline_, breakers);
    deadline_ += interval_;
    return due;
}

void RepeatWait(PlotClock& clock, double millis, const WaitBreakers& breakers) {
    WaitUntil(clock, clock.now() + millis, breakers);
}

}  // namespace lab
