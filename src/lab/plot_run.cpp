// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/plot_run.h"

#include <cstddef>
#include <memory>
#include <optional>

#include "lab/answered_samples.h"
#include "lab/plot_waits.h"
#include "lab/raster.h"
#include "lab/sweep.h"
#include "lab/sweep_drawing.h"
#include "lab/time_fields.h"

namespace lab {
namespace {

// What a plot cycle does with its sweep's samples: each is drawn the moment it is read and
// kept for "Save samples..."; "Plotter" also writes it into DataTable.
// A triggered cycle keeps the sweep before on the plot and in the record until its trigger
// fires (the first cycle starts both afresh at once too).
class PlotSink : public SweepSink {
  public:
    PlotSink(const PlotModeTraits& modeRow, PlotContext& context, bool startsOnTrigger,
             bool firstCycle)
        : modeRow_(modeRow),
          context_(context),
          drawing_(MakeSweepDrawing(modeRow, context.surface)),
          startsOnTrigger_(startsOnTrigger) {
        if (!startsOnTrigger || firstCycle) ticket_ = context.lastCycle.startCycle(modeRow);
    }

    void started() override {
        if (startsOnTrigger_) {
            Raster(context_.surface);
            ticket_ = context_.lastCycle.startCycle(modeRow_);
            if (interval_) context_.lastCycle.schedule(ticket_, *interval_);
        }
        context_.surface.setPenColor(kBlack);
        context_.surface.setPenWidth(modeRow_.penWidth);
    }

    // "Plotter" writes also the sample whose reading a stop request cut short.
    void taken(int index, const Sample& sample) override {
        // The index must stay below the table's 256 entries: "Plotter" takes 256 samples, 0 to
        // 255. A mode with more samples must not set this flag.
        if (modeRow_.fillsDataTable)
            context_.dataTable[static_cast<std::size_t>(index)] =
                static_cast<std::uint8_t>(sample.values[0]);
    }

    // The sample schedule of a timed mode, as the sweep starts it.
    void scheduled(double intervalMillis) {
        interval_ = intervalMillis;
        context_.lastCycle.schedule(ticket_, intervalMillis);
    }

    void kept(int index, double takenAtMillis, const Sample& sample) override {
        if (index >= modeRow_.drawnSamples) return;
        if (index == 0) {
            drawing_->first(sample);
        } else {
            drawing_->next(index, sample);
        }
        if (context_.lastCycle.add(ticket_, takenAtMillis, index, sample) &&
            context_.window.sampleKept)
            context_.window.sampleKept();
        if (!drawsAny_) tellWhetherSilent(sample);
    }

  private:
    // Until the sweep draws a sample: silent from its first sample that shows nothing on.
    void tellWhetherSilent(const Sample& sample) {
        if (SampleShows(modeRow_, sample)) {
            drawsAny_ = true;
            tell(false);
        } else if (!toldSilent_) {
            tell(true);
        }
    }

    void tell(bool silent) {
        toldSilent_ = silent;
        if (context_.window.boardSilent) context_.window.boardSilent(silent);
    }

    const PlotModeTraits& modeRow_;
    PlotContext& context_;
    std::unique_ptr<SweepDrawing> drawing_;
    bool startsOnTrigger_;
    int ticket_ = 0;
    std::optional<double> interval_;
    bool drawsAny_ = false;
    bool toldSilent_ = false;
};

// The trigger of this cycle's sweep; Off where the mode has none.
TriggerSettings CycleTrigger(const PlotModeTraits& modeRow, const PlotContext& context) {
    if (!context.window.triggerSettings || !CanTrigger(modeRow)) return {};
    return context.window.triggerSettings();
}

// Whether the sweep ran (for a triggered one: its trigger fired).
bool RunSweepOfCycle(const PlotModeTraits& modeRow, SampleSource& source, PlotContext& context,
                     bool triggered, bool firstCycle) {
    PlotSink sink(modeRow, context, triggered, firstCycle);
    const SweepTiming timing{
        .clock = context.clock,
        .breakers = {context.stopRequested, context.windowClosing},
        .intervalMillis =
            [&context, &sink] {
                const double interval = MeasDelay(context.window.sampleTimeText());
                sink.scheduled(interval);
                return interval;
            },
        .waitingForNumbers = context.window.waitingForNumbers,
        .trigger = triggered ? context.window.triggerSettings : std::function<TriggerSettings()>{},
        .waitingForTrigger = context.window.waitingForTrigger,
    };
    const bool ran = RunSweep(modeRow, source, modeRow.samples, sink, timing);
    if (ran && modeRow.colorsEachTrace) context.surface.setPenColor(kBlack);
    return ran;
}

// One cycle; true when the run ends with it (a Single sweep that ran).
bool RunCycle(const PlotModeTraits& modeRow, SampleSource& source, PlotContext& context,
              bool firstCycle) {
    const TriggerSettings trigger = CycleTrigger(modeRow, context);
    if (!trigger.on() || firstCycle) Raster(context.surface);
    context.window.stopOutputTimer();
    if (modeRow.stopsReadoutTimer) context.window.stopReadoutTimer();
    const bool ran = RunSweepOfCycle(modeRow, source, context, trigger.on(), firstCycle);
    return ran && trigger.mode == TriggerMode::Single;
}

}  // namespace

SerialSampleSource SerialSourceFor(PlotMode mode) {
    const PlotModeTraits& modeRow = TraitsOf(mode);
    return SerialSampleSource(modeRow.requests, modeRow.valuesPerSample);
}

void RunPlot(PlotMode mode, PlotContext& context) {
    SerialSampleSource source = SerialSourceFor(mode);
    source.giveUpWhen([&context] { return context.stopRequested || context.windowClosing; });
    RunPlot(mode, source, context);
}

void RunPlot(PlotMode mode, SampleSource& source, PlotContext& context) {
    const PlotModeTraits& modeRow = TraitsOf(mode);
    if (modeRow.setsLongReadTimeout) source.setReadTimeout(kLongReadTimeout);
    context.stopRequested = false;
    for (bool firstCycle = true;; firstCycle = false) {
        const bool singleDone = RunCycle(modeRow, source, context, firstCycle);
        if (context.window.sweepEnded) context.window.sweepEnded();
        if (singleDone) break;
        const double repeatMillis = RepeatDelay(context.window.repeatTimeText());
        RepeatWait(context.clock, repeatMillis, {context.stopRequested, context.windowClosing});
        if (context.stopRequested || repeatMillis == 0) break;
    }
    context.stopRequested = true;
}

}  // namespace lab
