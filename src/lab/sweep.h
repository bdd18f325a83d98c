// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One sweep of a plot mode, apart from what is done with its samples: the queue discards,
// the sample schedule of a timed mode (or a streaming mode's wait for the board's first
// bytes), then the samples until the count is reached or a stop request comes. After each
// sample the sweep tests the stop request and ends when it is set, so a stop lets at most one
// more sample through. The plot run draws and keeps the samples (plot_run.h); the command
// line's logger writes them out as they come.
//
// A triggered sweep (trigger.h) first asks at the sweep's pace until its trigger says the
// sweep begins; it then hands over the samples it opens with at once, each kept at its place,
// and takes the rest as usual. Its sink hears started() only then, just before those samples;
// a stop request during the wait ends the sweep with nothing kept.

#include <functional>

#include "lab/plot_clock.h"
#include "lab/plot_modes.h"
#include "lab/plot_waits.h"
#include "lab/sample_source.h"
#include "lab/trigger.h"

namespace lab {

// A count that takes samples until a stop request ends the sweep.
inline constexpr int kUntilStopped = 0;

// What a sweep hands its samples to.
class SweepSink {
  public:
    virtual ~SweepSink() = default;
    // The preparation is over and the first sample is about to be taken.
    virtual void started() {}
    // Every sample read, also one whose reading a stop request cut short.
    virtual void taken(int /*index*/, const Sample& /*sample*/) {}
    // A sample read whole, taken at `takenAtMillis` on the sweep's clock.
    virtual void kept(int index, double takenAtMillis, const Sample& sample) = 0;
};

// The time base and the flags of a sweep.
struct SweepTiming {
    PlotClock& clock;
    WaitBreakers breakers;
    // The time per sample of a timed mode in milliseconds, read when the schedule starts.
    std::function<double()> intervalMillis;
    // A streaming mode begins (true) or ends (false) its wait for the first bytes; may be empty.
    std::function<void(bool waiting)> waitingForNumbers = {};
    // The trigger as it is set now: read when the sweep starts and at every sample of its
    // wait. Empty, Off, a mode without a trigger or a count of kUntilStopped: no trigger.
    std::function<TriggerSettings()> trigger = {};
    // A triggered sweep that waits for its edge (Normal, Single) has waited a sweep's time
    // (true), or ends that wait (false); may be empty.
    std::function<void(bool waiting)> waitingForTrigger = {};
};

// Runs one sweep of `modeRow` taking `count` samples (kUntilStopped: until a stop request).
// True when the preparation was over and samples were taken (`sink.started()` ran); false
// when a stop request ended a streaming mode's wait for its first bytes.
bool RunSweep(const PlotModeTraits& modeRow, SampleSource& source, int count, SweepSink& sink,
              const SweepTiming& timing);

}  // namespace lab
