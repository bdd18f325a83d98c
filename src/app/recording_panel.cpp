// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recording_panel.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QTimer>
#include <array>

#include "app/t_form1.h"
#include "app/ui/core_texts.h"
#include "app/ui/file_dialog.h"
#include "app/ui/geometry.h"
#include "app/ui/handler_guard.h"
#include "app/ui/hint_label.h"
#include "app/ui/plot_export_menu.h"
#include "app/ui/plot_viewer.h"
#include "lab/last_cycle.h"
#include "lab/plot_clock.h"
#include "lab/readout.h"

namespace app {

using recording::Recording;
namespace {

constexpr int kRefreshMillis = 250;  // the indicator changes at most four times a second
// Design pixels: the indicator's lines wrap beyond this width, so that it finds room beside
// the strip's figures, the bit traces' names and their figures.
constexpr int kIndicatorMaxWidth = 480;

// Steps are of 1024, with one decimal from KB on: 1023 stays "1023 bytes" apart from the locale's
// digit grouping, 1536 gives 1.5 KB and 1048576 gives 1.0 MB.
QString SizeText(const QLocale& locale, long long bytes) {
    if (bytes < 1024) return TForm1::tr("%1 bytes").arg(locale.toString(bytes));
    if (bytes < 1024 * 1024)
        return TForm1::tr("%1 KB").arg(locale.toString(static_cast<double>(bytes) / 1024, 'f', 1));
    return TForm1::tr("%1 MB").arg(
        locale.toString(static_cast<double>(bytes) / (1024 * 1024), 'f', 1));
}

// A recording's line over the plot: running, stopped with rows dropped, or ended by a
// failure; empty for one that stopped as asked.
QString StatusLine(const recording::RecordingStatus& status, const QString& what,
                   const QLocale& locale) {
    QString line;
    // A failure takes the place of the running line. Its message is escaped because the indicator
    // renders rich text, where a "<" in it would be read as markup.
    if (status.failure) {
        line = QStringLiteral("<span style=\"color:#b00000\">%1</span>")
                   .arg(ui::TranslatedMessage(*status.failure).toHtmlEscaped());
    } else if (status.running) {
        line = QStringLiteral("<span style=\"color:#e00000\">\u25CF</span> ") +
               TForm1::tr("%1: %2 rows, %3")
                   .arg(what, locale.toString(status.rowsWritten),
                        SizeText(locale, status.bytesWritten));
    }
    // Added to whatever stands before it, so dropped rows are told while the recording runs, after
    // a failure, and alone once it has stopped.
    if (status.rowsDropped > 0)
        line += QStringLiteral(" <span style=\"color:#b00000\">%1</span>")
                    .arg(TForm1::tr("%1 rows dropped: the disk was too slow")
                             .arg(locale.toString(status.rowsDropped)));
    return line;
}

// What show() shows of a recording: its line, and its entry in a menu.
struct ShownRecording {
    // Borrowed from the panel's slot for one pass of show(); null while that slot is empty.
    Recording* recording;
    QString what;
    QAction* item;
};

}  // namespace

RecordingPanel::RecordingPanel(Parts parts) : parts_(parts) {
    dialog_ = &parts_.plotMenu.addDialog(ui::FileDialogMode::Save,
                                         TForm1::tr("CSV table (*.csv)|*.csv").toStdString());
    createReadoutMenu();
    createIndicator();
}

RecordingPanel::~RecordingPanel() = default;

void RecordingPanel::createReadoutMenu() {
    QGroupBox& box = parts_.box;
    readoutMenu_ = new QMenu(&box);
    readoutMenu_->setObjectName(QStringLiteral("ReadoutMenu"));
    readoutItem_ = readoutMenu_->addAction(TForm1::tr("Record to file..."));
    QObject::connect(readoutItem_, &QAction::triggered, readoutMenu_,
                     ui::Guarded(this, &RecordingPanel::toggleReadout));
    box.setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point in the box's own coordinates, while popup() takes screen
    // coordinates.
    QObject::connect(&box, &QWidget::customContextMenuRequested, readoutMenu_,
                     [this](QPoint at) { readoutMenu_->popup(parts_.box.mapToGlobal(at)); });
}

void RecordingPanel::createIndicator() {
    auto* indicator =
        new ui::HintLabel(QString(), ui::HintLabel::Look::Boxed, parts_.scale, &parts_.panel);
    indicator->setObjectName(QStringLiteral("RecordingIndicator"));
    indicator->setTextFormat(Qt::RichText);
    indicator->setAccessibleName(TForm1::tr("Recording"));
    indicator->stackUnder(&parts_.pictures);
    parts_.viewer.overlay().addLabel(*indicator, ui::OverlayPlace::TopRight);
    indicator_ = indicator;

    // Not started here: show() starts the timer when a recording is busy and stops it when none
    // is.
    refresh_ = new QTimer(&parts_.panel);
    refresh_->setInterval(kRefreshMillis);
    QObject::connect(refresh_, &QTimer::timeout, refresh_,
                     ui::Guarded(this, &RecordingPanel::show));
}

// Returns null when the dialog is cancelled. The clock is read only after the dialog closes, so
// the time spent choosing a name is not counted. Only a plot recording gets the value scale, and
// only where parts_.values is set.
std::unique_ptr<Recording> RecordingPanel::start(bool readout) {
    dialog_->fileName.clear();
    if (!dialog_->Execute()) return nullptr;
    auto recording = std::make_unique<Recording>(
        dialog_->fileName, parts_.clock.now(), limits_,
        !readout && parts_.values ? parts_.values() : lab::ValueScale{});
    // The readout's file is started at once. The plot's is started here only if the viewer runs
    // and the last cycle has a mode; otherwise the recording first hears of a cycle through
    // recordSample().
    if (readout) {
        recording->startReadoutFile();
    } else if (parts_.viewer.running() && !parts_.lastCycle.record().mode.empty()) {
        recording->startFile(parts_.lastCycle.record());
    }
    return recording;
}

void RecordingPanel::toggle(std::unique_ptr<Recording>& recording, bool readout) {
    if (recording && recording->status().running) {
        // The stopped recording stays in its slot, so show() can still tell its failure or dropped
        // rows.
        recording->requestStop();
    } else if (auto started = start(readout)) {
        // The old recording may still be finishing, and destroying it waits for its thread, which
        // would hold the window; finishing_ keeps it until it is done. A cancelled dialog never
        // gets here, so the old one and its line stay.
        if (recording) finishing_.push_back(std::move(recording));
        recording = std::move(started);
    }
    show();
}

void RecordingPanel::togglePlot() {
    toggle(plotRecording_, false);
}

void RecordingPanel::toggleReadout() {
    toggle(readoutRecording_, true);
}

// Unlike toggle(), this empties both slots, so no further samples reach these recordings and their
// lines leave the indicator. finishing_ owns them until show() finds them finished or finish()
// clears the list.
void RecordingPanel::stop() {
    for (std::unique_ptr<Recording>* recording : {&plotRecording_, &readoutRecording_}) {
        if (!*recording) continue;
        (*recording)->requestStop();
        finishing_.push_back(std::move(*recording));
    }
    show();
}

void RecordingPanel::finish() {
    // Has to come before the clearing: it moves the current recordings into finishing_, so that
    // they are waited for along with the earlier ones. If it leaves the timer running, the next
    // tick finds nothing busy and stops it.
    stop();
    finishing_.clear();  // each waits for its thread
}

void RecordingPanel::recordSample() {
    if (plotRecording_)
        plotRecording_->addSample(parts_.lastCycle.record(), parts_.lastCycle.firstTimeMillis());
}

void RecordingPanel::recordReadoutTick() {
    if (readoutRecording_)
        readoutRecording_->addReadout(parts_.readout.values(), parts_.readout.stale(),
                                      parts_.clock.now());
}

void RecordingPanel::show() {
    QStringList lines;
    bool busy = false;
    const std::array<ShownRecording, 2> recordings = {{
        {plotRecording_.get(), TForm1::tr("Recording the plot"), &parts_.plotItem},
        {readoutRecording_.get(), TForm1::tr("Recording the readout"), readoutItem_},
    }};
    for (const auto& [recording, what, item] : recordings) {
        const recording::RecordingStatus status =
            recording != nullptr ? recording->status() : recording::RecordingStatus{};
        // Set before the null check below, so that the entry of an emptied slot goes back to its
        // starting text.
        item->setText(status.running ? TForm1::tr("Stop recording")
                                     : TForm1::tr("Record to file..."));
        if (recording == nullptr) continue;
        // A recording can have stopped running without being finished; refreshing goes on until
        // then, so that a failure in its last writes still shows.
        busy = busy || status.running || !recording->finished();
        const QString line = StatusLine(status, what, parts_.locale);
        if (!line.isEmpty()) lines << line;
    }
    indicator_->setText(lines.join(QStringLiteral("<br>")));
    // Fitted after the text is set, as the wrapping depends on it.
    indicator_->fitWithin(ui::ScaledPixels(kIndicatorMaxWidth, parts_.scale));
    indicator_->setVisible(!lines.isEmpty());
    // Only finished recordings are destroyed here, so a refresh does not wait for a thread.
    std::erase_if(finishing_, [](const std::unique_ptr<Recording>& recording) {
        return recording->finished();
    });
    busy = busy || !finishing_.empty();
    // Starting an active QTimer begins its interval again, so a running one is left alone and
    // calls from toggle() do not put off the next refresh.
    if (busy && !refresh_->isActive()) refresh_->start();
    if (!busy) refresh_->stop();
}

}  // namespace app
