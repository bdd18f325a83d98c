// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of recording (app/recording_panel.h): the plot's "Record to file..." and
// the "In/Out" box's, each a handler that hands the click on; and the sweeps of an opened
// recording (app/sweep_browser.h), whose hint lies beside the recording's indicator.

#include <QGroupBox>
#include <memory>

#include "app/lab_panel_hints.h"
#include "app/recording_panel.h"
#include "app/sweep_browser.h"
#include "app/t_form1.h"
#include "app/ui/plot_export_menu.h"
#include "app/ui/plot_scale.h"
#include "app/ui/plot_viewer.h"
#include "app/ui/svg_picture.h"

namespace app {

void TForm1::createRecordings() {
    recordings_ = std::make_unique<RecordingPanel>(RecordingPanel::Parts{
        .plotMenu = *plotExportMenu_,
        .plotItem = *recordPlotItem_,
        .box = *GroupBox1,
        .panel = *Panel1,
        .pictures = *Image1,
        .viewer = *plotViewer_,
        .lastCycle = state_.lastCycle,
        .readout = readout_,
        .clock = plotClock_,
        .locale = captionLocale_,
        .values = [this] { return plotScale_->valueScale(); },
        .scale = scale_,
    });
    sweeps_ = std::make_unique<SweepBrowser>(SweepBrowser::Parts{
        .window = *this,
        .panel = *Panel1,
        .pictures = *Image1,
        .viewer = *plotViewer_,
        .hints = *hints_,
        .nextItem = *nextSweepItem_,
        .previousItem = *previousSweepItem_,
        .locale = captionLocale_,
        .scale = scale_,
    });
}

void TForm1::RecordPlotClick() {
    recordings_->togglePlot();
}

void TForm1::RecordReadoutClick() {
    recordings_->toggleReadout();
}

void TForm1::stopRecordings() {
    recordings_->stop();
}

void TForm1::finishRecordings() {
    recordings_->finish();
}

QMenu& TForm1::readoutMenu() {
    return recordings_->readoutMenu();
}

recording::Recording* TForm1::plotRecording() {
    return recordings_->plotRecording();
}

recording::Recording* TForm1::readoutRecording() {
    return recordings_->readoutRecording();
}

void TForm1::setRecordingLimits(recording::RecordingLimits limits) {
    recordings_->setLimits(limits);
}

}  // namespace app
