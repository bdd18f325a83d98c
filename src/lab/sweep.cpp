// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/sweep.h"

#include <optional>

namespace lab {
namespace {

// A streaming mode waiting for the board's first numbers looks for them this often, asleep
// in the event loop in between.
constexpr double kInputCheckMillis = 5;

class Sweep {
  public:
    Sweep(const PlotModeTraits& modeRow, SampleSource& source, SweepSink& sink,
          const SweepTiming& timing)
        : modeRow_(modeRow), source_(source), sink_(sink), timing_(timing) {}

    bool run(int count) {
        const TriggerSettings trigger = triggerNow();
        const bool triggered = count != kUntilStopped && trigger.on() && CanTrigger(modeRow_);
        if (!prepare()) return false;
        if (triggered) return takeTriggeredSamples(count, trigger);
        sink_.started();
        takeSamples(count);
        return true;
    }

  private:
    TriggerSettings triggerNow() const {
        return timing_.trigger ? timing_.trigger() : TriggerSettings{};
    }

    // Asks at the sweep's pace until the trigger lets the sweep begin, then keeps the samples
    // it opens with and takes the rest. False when a stop request ended the wait.
    bool takeTriggeredSamples(int count, const TriggerSettings& trigger) {
        TriggerWatch watch(modeRow_, trigger, count);
        if (!waitForTrigger(watch, count, trigger.mode != TriggerMode::Auto)) return false;
        sink_.started();
        int index = 0;
        for (const TimedSample& opening : watch.opening())
            sink_.kept(index++, opening.takenAtMillis, opening.sample);
        for (; index < count; ++index) {
            if (!dueForNextSample() || !take(index)) break;
        }
        return true;
    }

    bool waitForTrigger(TriggerWatch& watch, int count, bool tellsWaiting) {
        bool toldWaiting = false;
        bool began = false;
        for (bool first = true;; first = false) {
            if (!first && !dueForNextSample()) break;
            const double takenAt = timing_.clock.now();
            const Sample sample = source_.take();
            if (timing_.breakers.broken()) break;
            if (watch.offer({takenAt, sample}, triggerNow())) {
                began = true;
                break;
            }
            if (tellsWaiting && !toldWaiting && watch.waited() >= count) {
                toldWaiting = true;
                showWaitingForTrigger(true);
            }
        }
        if (toldWaiting) showWaitingForTrigger(false);
        return began;
    }

    void showWaitingForTrigger(bool waiting) {
        if (timing_.waitingForTrigger) timing_.waitingForTrigger(waiting);
    }

    // Sample 0, then each further one when it is due, until the last or a stop request.
    void takeSamples(int count) {
        if (!take(0)) return;
        if (modeRow_.letsEventsRunAfterFirstSample) timing_.clock.letEventsRun();
        for (int index = 1; count == kUntilStopped || index < count; ++index) {
            if (!dueForNextSample() || !take(index)) return;
        }
    }

    // Waits for the schedule of a timed mode; false when a stop request came first, so that
    // no request goes out after it.
    bool dueForNextSample() {
        if (schedule_) return schedule_->waitForNextSample(timing_.breakers);
        return !timing_.breakers.broken();
    }

    // Takes sample `index`. A sample whose reading a stop request interrupted is not kept;
    // false then, and the sweep ends.
    bool take(int index) {
        const double takenAt = timing_.clock.now();
        const Sample sample = source_.take();
        sink_.taken(index, sample);
        if (timing_.breakers.broken()) return false;
        sink_.kept(index, takenAt, sample);
        return true;
    }

    // The queue discards, the sample schedule of a timed mode (its origin lies before the
    // pause of "AD0/1/2"), and a streaming mode's wait for the first bytes. False when a
    // stop request ended that wait: the sweep then takes no sample.
    bool prepare() {
        source_.discardInput();
        if (IsTimed(modeRow_)) schedule_.emplace(timing_.clock, timing_.intervalMillis());
        if (modeRow_.pausesBetweenDiscards) timing_.clock.busyWait(kDiscardPauseMillis);
        for (int discard = 1; discard < modeRow_.discards; ++discard)
            source_.discardInput();
        return IsTimed(modeRow_) || waitForFirstBytes();
    }

    bool waitForFirstBytes() {
        if (source_.inputWaiting()) return true;
        showWaiting(true);
        bool arrived = true;
        while (!source_.inputWaiting()) {
            if (timing_.breakers.broken()) {
                arrived = false;
                break;
            }
            timing_.clock.sleepInEvents(kInputCheckMillis);
        }
        showWaiting(false);
        return arrived;
    }

    void showWaiting(bool waiting) {
        if (timing_.waitingForNumbers) timing_.waitingForNumbers(waiting);
    }

    const PlotModeTraits& modeRow_;
    SampleSource& source_;
    SweepSink& sink_;
    const SweepTiming& timing_;
    std::optional<SampleSchedule> schedule_;
};

}  // namespace

bool RunSweep(const PlotModeTraits& modeRow, SampleSource& source, int count, SweepSink& sink,
              const SweepTiming& timing) {
    return Sweep(modeRow, source, sink, timing).run(count);
}

}  // namespace lab
