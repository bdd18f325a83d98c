#include "lab/plot_run.h"

#include <memory>
#include <optional>

#include "lab/plot_waits.h"
#include "lab/raster.h"
#include "lab/sweep_drawing.h"
#include "lab/time_fields.h"

namespace lab {
namespace {

// A streaming mode waiting for the board's first numbers looks for them this often, asleep
// in the event loop in between.
constexpr double kInputCheckMillis = 5;

// One sweep of a plot cycle: preparation, then samples until the last one or a stop request.
class Sweep {
  public:
    Sweep(const PlotModeSpec& modeRow, SampleSource& source, PlotContext& context)
        : modeRow_(modeRow),
          source_(source),
          context_(context),
          drawing_(MakeSweepDrawing(modeRow, context.surface)),
          ticket_(context.lastCycle.startCycle(modeRow)) {}

    void run() {
        if (!prepare()) return;
        context_.surface.setPenColor(kBlack);
        context_.surface.setPenWidth(modeRow_.penWidth);
        takeSamples();
        if (modeRow_.colorsEachTrace) context_.surface.setPenColor(kBlack);
    }

  private:
    // Sample 0, then each further one when it is due, until the last or a stop request.
    void takeSamples() {
        if (!takeAndDraw(0)) return;
        if (modeRow_.letsEventsRunAfterFirstSample) context_.clock.letEventsRun();
        for (int index = 1; index < modeRow_.samples; ++index) {
            if (!dueForNextSample() || !takeAndDraw(index)) return;
        }
    }

    WaitBreakers breakers() const { return {context_.stopRequested, context_.windowClosing}; }

    // Waits for the schedule of a timed mode; false when a stop request came first, so that
    // no request goes out after it.
    bool dueForNextSample() {
        if (schedule_) return schedule_->waitForNextSample(breakers());
        return !breakers().broken();
    }

    // Takes sample `index` and draws it. A sample whose reading a stop request interrupted
    // is neither drawn nor kept, so nothing lands on a grid drawn afresh meanwhile; false
    // then, and the sweep ends. "Plotter" still writes it into DataTable.
    bool takeAndDraw(int index) {
        const double takenAt = context_.clock.now();
        const Sample sample = source_.take();
        fillDataTable(index, sample);
        if (breakers().broken()) return false;
        if (index >= modeRow_.drawnSamples) return true;
        if (index == 0) {
            drawing_->first(sample);
        } else {
            drawing_->next(index, sample);
        }
        context_.lastCycle.add(ticket_, takenAt, index, sample);
        return true;
    }

    void fillDataTable(int index, const Sample& sample) {
        if (modeRow_.fillsDataTable)
            context_.dataTable[static_cast<std::size_t>(index)] =
                static_cast<std::uint8_t>(sample.values[0]);
    }

    // The queue discards, the sample schedule of a timed mode (its origin lies before the
    // pause of "AD0/1/2"), and a streaming mode's wait for the first bytes. False when a
    // stop request ended that wait: the sweep then takes no sample.
    bool prepare() {
        source_.discardInput();
        if (IsTimed(modeRow_))
            schedule_.emplace(context_.clock, MeasDelay(context_.window.sampleTimeText()));
        if (modeRow_.pausesBetweenDiscards) context_.clock.busyWait(kDiscardPauseMillis);
        for (int discard = 1; discard < modeRow_.discards; ++discard)
            source_.discardInput();
        return IsTimed(modeRow_) || waitForFirstBytes();
    }

    bool waitForFirstBytes() {
        if (source_.inputWaiting()) return true;
        showWaiting(true);
        bool arrived = true;
        while (!source_.inputWaiting()) {
            if (breakers().broken()) {
                arrived = false;
                break;
            }
            context_.clock.sleepInEvents(kInputCheckMillis);
        }
        showWaiting(false);
        return arrived;
    }

    void showWaiting(bool waiting) {
        if (context_.window.waitingForNumbers) context_.window.waitingForNumbers(waiting);
    }

    const PlotModeSpec& modeRow_;
    SampleSource& source_;
    PlotContext& context_;
    std::unique_ptr<SweepDrawing> drawing_;
    int ticket_;
    std::optional<SampleSchedule> schedule_;
};

void RunCycle(const PlotModeSpec& modeRow, SampleSource& source, PlotContext& context) {
    Raster(context.surface);
    context.window.stopOutputTimer();
    if (modeRow.stopsReadoutTimer) context.window.stopReadoutTimer();
    Sweep(modeRow, source, context).run();
    if (context.window.sweepDone) context.window.sweepDone();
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
        const double repeatMillis = RepeatDelay(context.window.repeatTimeText());
        RepeatWait(context.clock, repeatMillis, {context.stopRequested, context.windowClosing});
        if (context.stopRequested || repeatMillis == 0) break;
    }
    context.stopRequested = true;
}

}  // namespace lab
