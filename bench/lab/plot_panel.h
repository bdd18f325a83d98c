// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A lab panel for the plot benches: the plot canvas in a shown window with the viewer over
// it (nothing shown unless asked), and the window's side of a plot run, with time fields and
// a plot clock of the bench's choosing.

#include <QMouseEvent>
#include <QWidget>
#include <functional>
#include <string>

#include "app/ui/plot_canvas.h"
#include "app/ui/plot_viewer.h"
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

    // The measurement strip, and a cursor placed with a click at panel x `cursorX` on the
    // samples kept so far (run a sweep first).
    void showStripAndCursor(int cursorX) {
        viewer_.setMeasurementsShown(true);
        const QPointF at(cursorX, 200);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, at, canvas_.mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&canvas_, &click);
        }
    }
    const ui::PlotViewer& viewer() const { return viewer_; }
    ui::PlotCanvas& canvas() { return canvas_; }

    std::string repeatTime = "0";       // Edit21
    std::function<void()> afterSweep;   // what the window does besides at a sweep's end
    std::function<void()> afterSample;  // and at each sample kept
    std::string sampleTime = "0";       // Edit10
    lab::TriggerSettings trigger;       // Off unless a bench sets it
    bool stopRequested = false;
    const lab::LastCycle& lastCycle() const { return lastCycle_; }

  private:
    QWidget window_;
    ui::PlotCanvas canvas_;
    lab::PlotClock& clock_;
    bool windowClosing_ = false;
    editor::DataTable dataTable_{};
    lab::LastCycle lastCycle_;
    ui::PlotViewer viewer_{canvas_, lastCycle_};
    lab::PlotContext context_{.surface = canvas_,
                              .window = {.stopOutputTimer = [] {},
                                         .stopReadoutTimer = [] {},
                                         .repeatTimeText = [this] { return repeatTime; },
                                         .sampleTimeText = [this] { return sampleTime; },
                                         .sampleKept =
                                             [this] {
                                                 if (afterSample) afterSample();
                                             },
                                         .sweepEnded =
                                             [this] {
                                                 viewer_.sweepDone();
                                                 if (afterSweep) afterSweep();
                                             },
                                         .triggerSettings = [this] { return trigger; }},
                              .stopRequested = stopRequested,
                              .windowClosing = windowClosing_,
                              .dataTable = dataTable_,
                              .lastCycle = lastCycle_,
                              .clock = clock_};
};

}  // namespace lab_bench
