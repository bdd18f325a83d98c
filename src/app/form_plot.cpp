// SPDX-License-Identifier: GPL-3.0-or-later
// The lab panel's plot area: the frame Shape1 and the canvas over it, the nine plot mode
// buttons (each runs lab::RunPlot with its mode until the run ends; clicked while a run goes
// on, it ends that run first: lab/plot_turns.h), the two time fields, what the user reads
// off the plot (ui::PlotViewer), the trigger's controls (ui::TriggerControls) and the context
// menu that opens and saves samples, saves the picture and records, switches the scale, the
// XY view and the trigger on, zooms the values and steps through an opened recording's sweeps.

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/form_building.h"
#include "app/form_layout.h"
#include "app/lab_panel_hints.h"
#include "app/recording_panel.h"
#include "app/sweep_browser.h"
#include "app/t_form1.h"
#include "app/ui/fitting_label.h"
#include "app/ui/geometry.h"
#include "app/ui/handler_guard.h"
#include "app/ui/lab_controls.h"
#include "app/ui/plot_canvas.h"
#include "app/ui/plot_export_menu.h"
#include "app/ui/plot_exporters.h"
#include "app/ui/plot_frame.h"
#include "app/ui/plot_scale.h"
#include "app/ui/plot_viewer.h"
#include "app/ui/text_start_in_view.h"
#include "app/ui/trigger_controls.h"
#include "app/ui/widget_text.h"
#include "app/view_settings.h"
#include "lab/plot_run.h"
#include "lab/raster.h"
#include "lab/time_fields.h"

namespace app {

namespace {

// What the viewer and the scale show, as the view settings keep it.
ViewSettings ShownViewSettings(const ui::PlotViewer& viewer, const ui::PlotScale& scale) {
    return {.measurementsShown = viewer.measurementsShown(),
            .pulseMeasurementsShown = viewer.pulseMeasurementsShown(),
            .scaleShown = scale.shown(),
            .voltsShown = scale.voltsAsked(),
            .xyShown = viewer.xyShown()};
}

}  // namespace

// Created before the pictures, so that a picture shown in the help view lies over the plot.
void TForm1::createPlotArea() {
    Shape1 = new ui::PlotFrame(Panel1, layout::kShape1, scale_);
    Shape1->setObjectName(QStringLiteral("Shape1"));

    Panel1Canvas = new ui::PlotCanvas(Panel1, scale_);
    Panel1Canvas->setObjectName(QStringLiteral("Panel1Canvas"));
    plotViewer_ = std::make_unique<ui::PlotViewer>(*Panel1Canvas, state_.lastCycle);
    const ViewSettings view = ReadViewSettings(ViewSettingsPath());
    plotViewer_->setMeasurementsShown(view.measurementsShown);
    plotViewer_->setPulseMeasurementsShown(view.pulseMeasurementsShown);
    plotViewer_->setXyShown(view.xyShown);
    std::vector<std::unique_ptr<ui::PlotExporter>> exporters;
    // The picture is what the user sees: the plot with the cursors, the strip and the bit
    // traces' names where they show, as on the screen.
    exporters.push_back(std::make_unique<ui::PictureExporter>(*Panel1Canvas, [this] {
        return plotViewer_->seenPicture({&hints_->bitTraceNames(), plotScale_});
    }));
    exporters.push_back(std::make_unique<ui::SamplesExporter>(
        state_.lastCycle, [this] { return plotScale_->valueScale(); }));
    plotExportMenu_ = std::make_unique<ui::PlotExportMenu>(*Panel1Canvas, std::move(exporters));
    triggerControls_ = new ui::TriggerControls(Panel1, scale_, plotViewer_->overlay());
    createPlotScale(view);
    createPlotMenuEntries();

    for (const layout::PlotButtonRow& row : layout::kPlotButtons)
        this->*row.member =
            building::NewButton(row.number, row.caption(), row.rect, Panel1, scale_);
    for (const layout::FieldRow& row : layout::kPlotFields) {
        QLineEdit* field = building::NewField(row, row.rect, Panel1, scale_);
        ui::KeepTextStartInView(*field);
        this->*row.member = field;
    }
    for (const layout::LabelRow& row : layout::kPlotLabels)
        this->*row.member = building::NewLabel(row, row.rect, row.room, Panel1, scale_);
}

// The scale beside and under the grid, and the values' unit everywhere (ui/plot_scale.h).
void TForm1::createPlotScale(const ViewSettings& view) {
    plotScale_ = new ui::PlotScale(
        Panel1, scale_, state_.lastCycle, plotViewer_->overlay(),
        [this] { return lab::AdcReferenceOf(state_.link.boardName, ScrollBar3->value()); });
    plotScale_->keepAbove(triggerControls_->bar());
    plotScale_->onValueScaleChanged(
        [this](const lab::ValueScale& values) { plotViewer_->setValueScale(values); });
    plotScale_->onChoiceChanged([this] {
        WriteViewSettings(ViewSettingsPath(), ShownViewSettings(*plotViewer_, *plotScale_));
    });
    plotViewer_->onKeptChanged([this] { plotScale_->refresh(); });
    // The scale and the trigger's marker follow the value axis's zoom.
    plotViewer_->onValuesViewChanged([this](const lab::ValueView& values) {
        plotScale_->setValueView(values);
        triggerControls_->setValueView(values);
    });
    plotScale_->setVoltsAsked(view.voltsShown);
    plotScale_->setXyShown(view.xyShown);
    plotScale_->setShown(view.scaleShown);
}

void TForm1::createPlotMenuEntries() {
    QAction* open = plotExportMenu_->addOpener(
        tr("Open samples..."), tr("CSV table (*.csv)|*.csv").toStdString(),
        [this](const std::string& path) { OpenSamples(path); });
    QMenu& menu = plotExportMenu_->menu();
    recordPlotItem_ = menu.addAction(tr("Record to file..."));
    connect(recordPlotItem_, &QAction::triggered, this,
            ui::Guarded(this, &TForm1::RecordPlotClick));
    nextSweepItem_ = menu.addAction(tr("Next sweep"));
    nextSweepItem_->setShortcut(QKeySequence(Qt::Key_PageDown));
    connect(nextSweepItem_, &QAction::triggered, this, ui::Guarded(this, &TForm1::NextSweepClick));
    previousSweepItem_ = menu.addAction(tr("Previous sweep"));
    previousSweepItem_->setShortcut(QKeySequence(Qt::Key_PageUp));
    connect(previousSweepItem_, &QAction::triggered, this,
            ui::Guarded(this, &TForm1::PreviousSweepClick));
    menu.addSeparator();
    QAction* measurements = menu.addAction(tr("Measurements"));
    measurements->setCheckable(true);
    measurements->setChecked(plotViewer_->measurementsShown());
    connect(measurements, &QAction::toggled, this, ui::Guarded(this, &TForm1::MeasurementsClick));
    // The strip's further figures; the entry shows while the strip does.
    QAction* pulses = menu.addAction(tr("Pulse and edge figures"));
    pulses->setObjectName(QStringLiteral("PulseMeasurementsEntry"));
    pulses->setCheckable(true);
    pulses->setChecked(plotViewer_->pulseMeasurementsShown());
    pulses->setVisible(plotViewer_->measurementsShown());
    connect(measurements, &QAction::toggled, pulses, &QAction::setVisible);
    connect(pulses, &QAction::toggled, this, [this](bool shown) {
        ui::RunGuarded([this, shown] {
            plotViewer_->setPulseMeasurementsShown(shown);
            WriteViewSettings(ViewSettingsPath(), ShownViewSettings(*plotViewer_, *plotScale_));
        });
    });
    plotScale_->addMenuEntries(menu);
    QAction* xy = menu.addAction(tr("XY view: AD0 against AD1"));
    xy->setObjectName(QStringLiteral("XyViewEntry"));
    xy->setCheckable(true);
    xy->setChecked(plotViewer_->xyShown());
    xy->setToolTip(tr("Shows the last \"AD0/1\" sweep as AD0 (up) against AD1 (across)"));
    connect(xy, &QAction::toggled, this, ui::Guarded(this, &TForm1::XyViewClick));
    plotViewer_->addMenuEntries(menu);
    triggerControls_->addMenuEntry(menu);
    QAction* clear = menu.addAction(tr("Clear cursors"));
    connect(clear, &QAction::triggered, this, ui::Guarded(this, &TForm1::ClearCursorsClick));
    // A file opens only between runs: a running sweep owns the plot.
    connect(&menu, &QMenu::aboutToShow, this, [this, open, clear] {
        open->setEnabled(!plotViewer_->running());
        clear->setEnabled(plotViewer_->cursors().any());
        sweeps_->showMenuEntries();
    });
    nextSweepItem_->setVisible(false);
    previousSweepItem_->setVisible(false);
}

void TForm1::connectPlotHandlers() {
    building::ConnectClicks(*this, layout::kPlotButtons);
}

// A fresh grid: the bit traces' names go with the traces, and so does the word that the
// board answered none of them.
void TForm1::Raster() {
    lab::Raster(*Panel1Canvas);
    hints_->showBitTraceNames(false);
    hints_->setPlotSilentHintShown(false);
    describePlot(false);
}

void TForm1::runPlot(lab::PlotMode mode) {
    lab::PlotContext context{
        .surface = *Panel1Canvas,
        .window = {
            .stopOutputTimer = [this] { Timer1->stop(); },
            .stopReadoutTimer = [this] { Timer2->stop(); },
            .repeatTimeText = [this] { return Edit21->text().toStdString(); },
            .sampleTimeText = [this] { return Edit10->text().toStdString(); },
            .waitingForNumbers = [this](bool waiting) { hints_->showPlotWaitHint(waiting); },
            .sampleKept = [this] { recordings_->recordSample(); },
            .sweepEnded =
                [this] {
                    plotViewer_->sweepDone();
                    describePlot(true);
                },
            .boardSilent = [this](bool silent) { hints_->showPlotSilentHint(silent); },
            .triggerSettings = [this] { return triggerControls_->settings(); },
            .waitingForTrigger = [this](bool waiting) { triggerControls_->showWaiting(waiting); }},
        .stopRequested = state_.stopRequested,
        .windowClosing = state_.windowClosing,
        .dataTable = state_.dataTable,
        .lastCycle = state_.lastCycle,
        .clock = plotClock_,
    };
    hints_->showBitTraceNames(lab::TraitsOf(mode).style == lab::TraceStyle::BitSteps);
    hints_->setPlotSilentHintShown(false);
    triggerControls_->modeBegins(lab::TraitsOf(mode));
    plotScale_->modeBegins(lab::TraitsOf(mode), lab::MeasDelay(Edit10->text().toStdString()));
    sweeps_->forget();
    // The viewer learns of the run's end also when an error leaves it.
    struct RunWatch {
        ui::PlotViewer& viewer;
        explicit RunWatch(ui::PlotViewer& v) : viewer(v) { viewer.runBegins(); }
        ~RunWatch() { viewer.runEnds(); }
        RunWatch(const RunWatch&) = delete;
        RunWatch& operator=(const RunWatch&) = delete;
    } watch(*plotViewer_);
    lab::RunPlot(mode, context);
}

// A recording's sweeps are read from the file one at a time (app/sweep_browser.h).
void TForm1::OpenSamples(const std::string& path) {
    sweeps_->open(path);
}

void TForm1::NextSweepClick() {
    sweeps_->next();
}

void TForm1::PreviousSweepClick() {
    sweeps_->previous();
}

void TForm1::MeasurementsClick(bool shown) {
    plotViewer_->setMeasurementsShown(shown);
    WriteViewSettings(ViewSettingsPath(), ShownViewSettings(*plotViewer_, *plotScale_));
}

void TForm1::XyViewClick(bool shown) {
    plotViewer_->setXyShown(shown);
    plotScale_->setXyShown(shown);
    WriteViewSettings(ViewSettingsPath(), ShownViewSettings(*plotViewer_, *plotScale_));
}

void TForm1::ClearCursorsClick() {
    plotViewer_->clearCursors();
}

void TForm1::HomeKeyPress() {
    plotViewer_->resetView();
}

void TForm1::Button66Click() {
    plotTurns_.ask(lab::PlotMode::Plotter);
}

void TForm1::Button67Click() {
    plotTurns_.ask(lab::PlotMode::Plotter2);
}

void TForm1::Button68Click() {
    plotTurns_.ask(lab::PlotMode::Xy);
}

void TForm1::Button69Click() {
    plotTurns_.ask(lab::PlotMode::Bits);
}

void TForm1::Button70Click() {
    plotTurns_.ask(lab::PlotMode::Ad0);
}

void TForm1::Button71Click() {
    plotTurns_.ask(lab::PlotMode::Ad1);
}

void TForm1::Button72Click() {
    plotTurns_.ask(lab::PlotMode::Ad01);
}

void TForm1::Button73Click() {
    plotTurns_.ask(lab::PlotMode::Ad012);
}

void TForm1::Button74Click() {
    plotTurns_.ask(lab::PlotMode::Port);
}

}  // namespace app
