// SPDX-License-Identifier: GPL-3.0-or-later
// The lab panel's plot area: the frame Shape1 and the canvas over it, the nine plot mode
// buttons (each runs lab::RunPlot with its mode until the run ends; clicked while a run goes
// on, it ends that run first: lab/plot_turns.h), the two time fields, what the user reads
// off the plot (ui::PlotViewer), the trigger's controls (ui::TriggerControls) and the context
// menu that opens and saves samples, saves the picture and records, switches the trigger on,
// and steps through an opened recording's sweeps.

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/form_layout.h"
#include "app/t_form1.h"
#include "app/ui/fitting_label.h"
#include "app/ui/geometry.h"
#include "app/ui/handler_guard.h"
#include "app/ui/hint_label.h"
#include "app/ui/lab_controls.h"
#include "app/ui/plot_canvas.h"
#include "app/ui/plot_export_menu.h"
#include "app/ui/plot_exporters.h"
#include "app/ui/plot_frame.h"
#include "app/ui/plot_viewer.h"
#include "app/ui/text_start_in_view.h"
#include "app/ui/trigger_controls.h"
#include "app/ui/widget_text.h"
#include "app/view_settings.h"
#include "lab/answered_samples.h"
#include "lab/plot_run.h"
#include "lab/raster.h"
#include "lab/recording_reader.h"

namespace app {

namespace {

// What the viewer shows, as the view settings keep it.
ViewSettings ShownViewSettings(const ui::PlotViewer& viewer) {
    return {.measurementsShown = viewer.measurementsShown(),
            .pulseMeasurementsShown = viewer.pulseMeasurementsShown()};
}

QPushButton* NewButton(const layout::NumberedButtonPlace& place, QWidget* parent,
                       const ui::DesignRect& rect, double scale) {
    auto* button = new QPushButton(ui::Utf8Text(place.caption), parent);
    button->setObjectName(ui::NumberedName("Button", place.number));
    ui::PlaceAt(*button, rect, scale);
    return button;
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
    std::vector<std::unique_ptr<ui::PlotExporter>> exporters;
    // The picture is what the user sees: the plot with the cursors, the strip and the bit
    // traces' names where they show, as on the screen.
    exporters.push_back(std::make_unique<ui::PictureExporter>(
        *Panel1Canvas, [this] { return plotViewer_->seenPicture({bitTraceNames_}); }));
    exporters.push_back(std::make_unique<ui::SamplesExporter>(state_.lastCycle));
    plotExportMenu_ = std::make_unique<ui::PlotExportMenu>(*Panel1Canvas, std::move(exporters));
    triggerControls_ = new ui::TriggerControls(Panel1, scale_, plotViewer_->overlay());
    createPlotMenuEntries();

    std::array<QPushButton**, 9> buttons = {&Button66, &Button67, &Button68, &Button69, &Button70,
                                            &Button71, &Button72, &Button73, &Button74};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const layout::NumberedButtonPlace& place = layout::kPlotButtons[i];
        *buttons[i] = NewButton(place, Panel1, place.rect, scale_);
    }
    std::array<QLineEdit**, 2> fields = {&Edit21, &Edit10};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const layout::NumberedFieldPlace& place = layout::kPlotFields[i];
        auto* field = new QLineEdit(ui::Utf8Text(place.startText), Panel1);
        field->setObjectName(ui::NumberedName("Edit", place.number));
        ui::PlaceAt(*field, place.rect, scale_);
        ui::KeepTextStartInView(*field);
        *fields[i] = field;
    }
    std::array<ui::FittingLabel**, 2> labels = {&Label13, &Label14};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const layout::LabelPlace& place = layout::kPlotLabels[i];
        auto* label = new ui::FittingLabel(Panel1);
        label->setObjectName(ui::NumberedName("Label", place.number));
        ui::PlaceAt(*label, place.rect, scale_);
        label->setRoom(ui::ScaledPixels(place.room, scale_));
        ui::LabelCaption(*label).setText(place.caption);
        *labels[i] = label;
    }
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
            WriteViewSettings(ViewSettingsPath(), ShownViewSettings(*plotViewer_));
        });
    });
    triggerControls_->addMenuEntry(menu);
    QAction* clear = menu.addAction(tr("Clear cursors"));
    connect(clear, &QAction::triggered, this, ui::Guarded(this, &TForm1::ClearCursorsClick));
    // A file opens only between runs: a running sweep owns the plot.
    connect(&menu, &QMenu::aboutToShow, this, [this, open, clear] {
        open->setEnabled(!plotViewer_->running());
        clear->setEnabled(plotViewer_->cursors().any());
        const std::size_t opened = openedSweeps_ ? openedSweeps_->count() : 0;
        const bool severalShown = opened > 1;
        nextSweepItem_->setVisible(severalShown);
        previousSweepItem_->setVisible(severalShown);
        nextSweepItem_->setEnabled(shownSweep_ + 1 < opened);
        previousSweepItem_->setEnabled(shownSweep_ > 0);
    });
    nextSweepItem_->setVisible(false);
    previousSweepItem_->setVisible(false);
}

void TForm1::connectPlotHandlers() {
    const std::array<std::pair<QPushButton*, void (TForm1::*)()>, 9> clicks = {{
        {Button66, &TForm1::Button66Click},
        {Button67, &TForm1::Button67Click},
        {Button68, &TForm1::Button68Click},
        {Button69, &TForm1::Button69Click},
        {Button70, &TForm1::Button70Click},
        {Button71, &TForm1::Button71Click},
        {Button72, &TForm1::Button72Click},
        {Button73, &TForm1::Button73Click},
        {Button74, &TForm1::Button74Click},
    }};
    for (const auto& [button, handler] : clicks) {
        connect(button, &QPushButton::clicked, this, ui::Guarded(this, handler));
    }
}

// A fresh grid: the bit traces' names go with the traces, and so does the word that the
// board answered none of them.
void TForm1::Raster() {
    lab::Raster(*Panel1Canvas);
    showBitTraceNames(false);
    plotSilentHint_->hide();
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
            .waitingForNumbers = [this](bool waiting) { showPlotWaitHint(waiting); },
            .sampleKept = [this] { recordSample(); },
            .sweepEnded =
                [this] {
                    plotViewer_->sweepDone();
                    describePlot(true);
                },
            .boardSilent = [this](bool silent) { showPlotSilentHint(silent); },
            .triggerSettings = [this] { return triggerControls_->settings(); },
            .waitingForTrigger = [this](bool waiting) { triggerControls_->showWaiting(waiting); }},
        .stopRequested = state_.stopRequested,
        .windowClosing = state_.windowClosing,
        .dataTable = state_.dataTable,
        .lastCycle = state_.lastCycle,
        .clock = plotClock_,
    };
    showBitTraceNames(lab::SpecOf(mode).style == lab::TraceStyle::BitSteps);
    plotSilentHint_->hide();
    triggerControls_->modeBegins(lab::SpecOf(mode));
    forgetOpenedSweeps();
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

// A file that is no samples file nor recording raises an error naming it and the line; the
// plot then stays as it was. A recording is read through once and then kept open, each
// sweep read from it when it is shown. A last row that a crash cut short is left out, and
// the note saying so is shown as the plot opens.
void TForm1::OpenSamples(const std::string& path) {
    if (plotViewer_->running()) return;
    auto opened = std::make_unique<lab::SweepsFile>(path);
    lab::SampleRecord first = opened->sweep(0).record;
    openedSweeps_ = std::move(opened);
    showOpenedSweep(0, std::move(first));
    if (const auto& note = openedSweeps_->note()) ui::ReportError(*note);
}

void TForm1::showOpenedSweep(std::size_t index) {
    showOpenedSweep(index, openedSweeps_->sweep(index).record);
}

void TForm1::showOpenedSweep(std::size_t index, lab::SampleRecord record) {
    shownSweep_ = index;
    shownRecord_ = std::move(record);
    const lab::SampleRecord& shown = shownRecord_;
    const lab::PlotModeSpec* mode = lab::SpecOfCaption(shown.mode);
    plotViewer_->showOpened(shown);
    showBitTraceNames(mode != nullptr && mode->style == lab::TraceStyle::BitSteps);
    plotSilentHint_->setVisible(mode != nullptr && !shown.rows.empty() &&
                                !lab::AnySampleShows(shown, *mode));
    const std::size_t count = openedSweeps_->count();
    const bool several = count > 1;
    if (several) {
        const QString text = tr("Sweep %1 of %2 (PgUp, PgDn)")
                                 .arg(captionLocale_.toString(static_cast<qulonglong>(index + 1)),
                                      captionLocale_.toString(static_cast<qulonglong>(count)));
        sweepNumberHint_->setText(text);
        sweepNumberHint_->setAccessibleName(text);
        sweepNumberHint_->adjustSize();
    }
    sweepNumberHint_->setVisible(several);
    for (QShortcut* key : sweepKeys_)
        key->setEnabled(several);
}

void TForm1::forgetOpenedSweeps() {
    openedSweeps_.reset();
    shownSweep_ = 0;
    sweepNumberHint_->hide();
    for (QShortcut* key : sweepKeys_)
        key->setEnabled(false);
}

void TForm1::NextSweepClick() {
    if (plotViewer_->running() || !openedSweeps_ || shownSweep_ + 1 >= openedSweeps_->count())
        return;
    showOpenedSweep(shownSweep_ + 1);
}

void TForm1::PreviousSweepClick() {
    if (plotViewer_->running() || shownSweep_ == 0 || !openedSweeps_) return;
    showOpenedSweep(shownSweep_ - 1);
}

void TForm1::MeasurementsClick(bool shown) {
    plotViewer_->setMeasurementsShown(shown);
    WriteViewSettings(ViewSettingsPath(), ShownViewSettings(*plotViewer_));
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
