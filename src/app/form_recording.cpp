// SPDX-License-Identifier: GPL-3.0-or-later
// Recording: "Record to file..." in the plot's right-click menu and in the "In/Out" box's,
// the save dialog for the file, and the indicator over the plot's top right corner that
// shows, at most four times a second, a red mark with the rows written and the file's size,
// the rows dropped, and why a recording ended by itself. The rows are made here the moment a
// sample is taken or a readout tick has read its numbers (app/recording.h); a thread of the
// recording's own writes them.

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QTimer>

#include "app/form_layout.h"
#include "app/t_form1.h"
#include "app/ui/core_texts.h"
#include "app/ui/geometry.h"
#include "app/ui/handler_guard.h"
#include "app/ui/hint_label.h"
#include "app/ui/plot_export_menu.h"
#include "app/ui/plot_viewer.h"
#include "app/ui/svg_picture.h"
#include "app/ui/widget_text.h"

namespace app {
namespace {

constexpr int kRefreshMillis = 250;  // the indicator changes at most four times a second
// Design pixels: the indicator's lines wrap beyond this width, so that it finds room beside
// the strip's figures, the bit traces' names and their figures.
constexpr int kIndicatorMaxWidth = 480;

QString SizeText(const QLocale& locale, long long bytes) {
    if (bytes < 1024) return TForm1::tr("%1 bytes").arg(locale.toString(bytes));
    if (bytes < 1024 * 1024)
        return TForm1::tr("%1 KB").arg(locale.toString(static_cast<double>(bytes) / 1024, 'f', 1));
    return TForm1::tr("%1 MB").arg(
        locale.toString(static_cast<double>(bytes) / (1024 * 1024), 'f', 1));
}

// A recording's line over the plot: running, stopped with rows dropped, or ended by a
// failure; empty for one that stopped as asked.
QString StatusLine(const files::RecordingStatus& status, const QString& what,
                   const QLocale& locale) {
    QString line;
    if (status.failure) {
        line = QStringLiteral("<span style=\"color:#b00000\">%1</span>")
                   .arg(ui::TranslatedMessage(*status.failure).toHtmlEscaped());
    } else if (status.running) {
        line = QStringLiteral("<span style=\"color:#e00000\">\u25CF</span> ") +
               TForm1::tr("%1: %2 rows, %3")
                   .arg(what, locale.toString(status.rowsWritten),
                        SizeText(locale, status.bytesWritten));
    }
    if (status.rowsDropped > 0)
        line += QStringLiteral(" <span style=\"color:#b00000\">%1</span>")
                    .arg(TForm1::tr("%1 rows dropped: the disk was too slow")
                             .arg(locale.toString(status.rowsDropped)));
    return line;
}

// What showRecordings() shows of a recording: its line, and its entry in a menu.
struct ShownRecording {
    Recording* recording;
    QString what;
    QAction* item;
};

}  // namespace

void TForm1::createRecordings() {
    recordDialog_ = &plotExportMenu_->addDialog(ui::FileDialogMode::Save,
                                                tr("CSV table (*.csv)|*.csv").toStdString());

    readoutMenu_ = new QMenu(GroupBox1);
    readoutMenu_->setObjectName(QStringLiteral("ReadoutMenu"));
    recordReadoutItem_ = readoutMenu_->addAction(tr("Record to file..."));
    connect(recordReadoutItem_, &QAction::triggered, this,
            ui::Guarded(this, &TForm1::RecordReadoutClick));
    GroupBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GroupBox1, &QWidget::customContextMenuRequested, readoutMenu_,
            [this](QPoint at) { readoutMenu_->popup(GroupBox1->mapToGlobal(at)); });

    auto* indicator = new ui::HintLabel(QString(), ui::HintLabel::Look::Boxed, scale_, Panel1);
    indicator->setObjectName(QStringLiteral("RecordingIndicator"));
    indicator->setTextFormat(Qt::RichText);
    indicator->setAccessibleName(tr("Recording"));
    indicator->stackUnder(Image1);
    plotViewer_->overlay().addLabel(*indicator, ui::OverlayPlace::TopRight);
    recordingIndicator_ = indicator;

    // Which sweep of an opened recording shows, over the plot's top left corner.
    auto* sweepNumber = new ui::HintLabel(QString(), ui::HintLabel::Look::Boxed, scale_, Panel1);
    sweepNumber->setObjectName(QStringLiteral("SweepNumberHint"));
    sweepNumber->stackUnder(Image1);
    plotViewer_->overlay().addLabel(*sweepNumber, ui::OverlayPlace::TopLeft);
    sweepNumberHint_ = sweepNumber;

    recordingRefresh_ = new QTimer(this);
    recordingRefresh_->setInterval(kRefreshMillis);
    connect(recordingRefresh_, &QTimer::timeout, this, ui::Guarded(this, &TForm1::showRecordings));
}

std::unique_ptr<Recording> TForm1::startRecording(bool readout) {
    recordDialog_->fileName.clear();
    if (!recordDialog_->Execute()) return nullptr;
    auto recording =
        std::make_unique<Recording>(recordDialog_->fileName, plotClock_.now(), recordingLimits_);
    if (readout) {
        recording->startReadoutFile();
    } else if (plotViewer_->running() && !state_.lastCycle.record().mode.empty()) {
        recording->startFile(state_.lastCycle.record());
    }
    return recording;
}

// Chosen while recording, the entry stops the recording. A stopped recording's last rows go
// to the disk from its own thread; a sweep never waits for them.
void TForm1::toggleRecording(std::unique_ptr<Recording>& recording, bool readout) {
    if (recording && recording->status().running) {
        recording->requestStop();
    } else if (auto started = startRecording(readout)) {
        if (recording) finishingRecordings_.push_back(std::move(recording));
        recording = std::move(started);
    }
    showRecordings();
}

void TForm1::RecordPlotClick() {
    toggleRecording(plotRecording_, false);
}

void TForm1::RecordReadoutClick() {
    toggleRecording(readoutRecording_, true);
}

void TForm1::stopRecordings() {
    for (std::unique_ptr<Recording>* recording : {&plotRecording_, &readoutRecording_}) {
        if (!*recording) continue;
        (*recording)->requestStop();
        finishingRecordings_.push_back(std::move(*recording));
    }
    showRecordings();
}

void TForm1::finishRecordings() {
    stopRecordings();
    finishingRecordings_.clear();  // each waits for its thread
}

void TForm1::recordSample() {
    if (plotRecording_)
        plotRecording_->addSample(state_.lastCycle.record(), state_.lastCycle.firstTimeMillis());
}

// A tick that got no answer to some request leaves the fields it did not read empty.
void TForm1::recordReadoutTick() {
    if (readoutRecording_)
        readoutRecording_->addReadout(readout_.values(), readout_.stale(), plotClock_.now());
}

// The indicator's lines and the menus' entries as the recordings stand; the refresh goes on
// while one runs or its rows are still being written.
void TForm1::showRecordings() {
    QStringList lines;
    bool busy = false;
    const std::array<ShownRecording, 2> recordings = {{
        {plotRecording_.get(), tr("Recording the plot"), recordPlotItem_},
        {readoutRecording_.get(), tr("Recording the readout"), recordReadoutItem_},
    }};
    for (const auto& [recording, what, item] : recordings) {
        const files::RecordingStatus status =
            recording != nullptr ? recording->status() : files::RecordingStatus{};
        item->setText(status.running ? tr("Stop recording") : tr("Record to file..."));
        if (recording == nullptr) continue;
        busy = busy || status.running || !recording->finished();
        const QString line = StatusLine(status, what, captionLocale_);
        if (!line.isEmpty()) lines << line;
    }
    recordingIndicator_->setText(lines.join(QStringLiteral("<br>")));
    recordingIndicator_->fitWithin(ui::ScaledPixels(kIndicatorMaxWidth, scale_));
    recordingIndicator_->setVisible(!lines.isEmpty());
    std::erase_if(finishingRecordings_, [](const std::unique_ptr<Recording>& recording) {
        return recording->finished();
    });
    busy = busy || !finishingRecordings_.empty();
    if (busy && !recordingRefresh_->isActive()) recordingRefresh_->start();
    if (!busy) recordingRefresh_->stop();
}

}  // namespace app
