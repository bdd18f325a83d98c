// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/plot_run.h"

#include <cstddef>
#include <memory>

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
class PlotSink : public SweepSink {
  public:
    PlotSink(const PlotModeSpec& modeRow, PlotContext& context)
        : modeRow_(modeRow),
          context_(context),
          drawing_(MakeSweepDrawing(modeRow, context.surface)),
          ticket_(context.lastCycle.startCycle(modeRow)) {}

    void started() override {
        context_.surface.setPenColor(kBlack);
        context_.surface.setPenWidth(modeRow_.penWidth);
    }

    // "Plotter" writes also the sample whose reading a stop request cut short.
    void taken(int index, const Sample& sample) override {
        if (modeRow_.fillsDataTable)
            context_.dataTable[static_cast<std::size_t>(index)] =
                static_cast<std::uint8_t>(sample.values[0]);
    }

    // The sample schedule of a timed mode, as the sweep starts it.
    void scheduled(double intervalMillis) { context_.lastCycle.schedule(ticket_, intervalMillis); }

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

    const PlotModeSpec& modeRow_;
    PlotContext& context_;
    std::unique_ptr<SweepDrawing> drawing_;
    int ticket_;
    bool drawsAny_ = false;
    bool toldSilent_ = false;
};

void RunSweepOfCycle(const PlotModeSpec& modeRow, SampleSource& source, PlotContext& context) {
    PlotSink sink(modeRow, context);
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
    };
    if (RunSweep(modeRow, source, modeRow.samples, sink, timing) && modeRow.colorsEachTrace)
        context.surface.setPenColor(kBlack);
}

void RunCycle(const PlotModeSpec& modeRow, SampleSource& source, PlotContext& context) {
    Raster(context.surface);
    context.window.stopOutputTimer();
    if (modeRow.stopsReadoutTimer) context.window.stopReadoutTimer();
    RunSweepOfCycle(modeRow, source, context);
}

}  // namespace

SerialSampleSource SerialSourceFor(PlotMode mode) {
    const PlotModeSpec& modeRow = SpecOf(mode);
    return SerialSampleSource(modeRow.requests, modeRow.valuesPerSample);
}

void RunPlot(PlotMode mode, PlotContext& context) {
    SerialSampleSource source = SerialSourceFor(mode);
    source.giveUpWhen([&context] { return context.stopRequested || context.windowClosing; });
    RunPlot(mode, source, context);
}

void RunPlot(PlotMode mode, SampleSource& source, PlotContext& context) {
    const PlotModeSpec& modeRow = SpecOf(mode);
    if (modeRow.setsLongReadTimeout) source.setReadTimeout(kLongReadTimeout);
    context.stopRequested = false;
    for (;;) {
        RunCycle(modeRow, source, context);
        if (context.window.sweepEnded) context.window.sweepEnded();
        const double repeatMillis = RepeatDelay(context.window.repeatTimeText());
        RepeatWait(context.clock, repeatMillis, {context.stopRequested, context.windowClosing});
        if (context.stopRequested || repeatMillis == 0) break;
    }
    context.stopRequested = true;
}

}  // namespace lab
