#pragma once
// A lab panel for the plot benches: the plot canvas in a shown window and the window's side
// of a plot run, with time fields and a plot clock of the bench's choosing.

#include <QWidget>
#include <string>

#include "app/ui/plot_canvas.h"
#include "lab/plot_clock.h"
#include "lab/plot_run.h"

namespace lab_bench {

class PlotPanel {
  public:
    explicit PlotPanel(lab::PlotClock& clock) : canvas_(&window_, 1.0), clock_(clock) {
        window_.resize(canvas_.size());
        window_.show();
    }

    // A run of `mode` on the serial port, or from `source` when one is given.
    void run(lab::PlotMode mode, lab::SampleSource* source = nullptr) {
        if (source) {
            lab::RunPlot(mode, *source, context_);
        } else {
            lab::RunPlot(mode, context_);
        }
    }

    std::string repeatTime = "0";  // Edit21
    std::string sampleTime = "0";  // Edit10
    bool stopRequested = false;
    const lab::LastCycle& lastCycle() const { return lastCycle_; }

  private:
    QWidget window_;
    ui::PlotCanvas canvas_;
    lab::PlotClock& clock_;
    bool windowClosing_ = false;
    lab::DataTable dataTable_{};
    lab::LastCycle lastCycle_;
    lab::PlotContext context_{.surface = canvas_,
                              .window = {.stopOutputTimer = [] {},
                                         .stopReadoutTimer = [] {},
                                         .repeatTimeText = [this] { return repeatTime; },
                                         .sampleTimeText = [this] { return sampleTime; }},
                              .stopRequested = stopRequested,
                              .windowClosing = windowClosing_,
                              .dataTable = dataTable_,
                              .lastCycle = lastCycle_,
                              .clock = clock_};
};

}  // namespace lab_bench
