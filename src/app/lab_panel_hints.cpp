// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lab_panel_hints.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QProperty>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

#include "app/lab_hints.h"
#include "app/t_form1.h"
#include "app/ui/bit_trace_names.h"
#include "app/ui/core_texts.h"
#include "app/ui/fitting_label.h"
#include "app/ui/geometry.h"
#include "app/ui/hint_label.h"
#include "app/ui/output_line_edit.h"
#include "app/ui/plot_viewer.h"
#include "app/ui/widget_text.h"
#include "device/download.h"
#include "lab/readout.h"
#include "serial/port.h"

namespace app {
namespace {

// Keeps the readout's hint in step with Timer2, whoever switches it.
class ReadoutWatch : public QObject {
  public:
    // The hint is the parent, so the watch and its notifier end with the label that the callback
    // changes; the timer has to exist for as long.
    ReadoutWatch(QTimer& readout, QWidget& pausedHint) : QObject(&pausedHint) {
        const auto follow = [&readout, &pausedHint] { pausedHint.setVisible(!readout.isActive()); };
        // Watching the timer's active property catches each start and stop without the code that
        // switches it knowing of the hint.
        notifier_ = readout.bindableActive().addNotifier(follow);
        // The notifier reports changes only, so the state at the start is applied by hand.
        follow();
    }

  private:
    // Has to stay a member: destroying a notifier unregisters its callback.
    QPropertyNotifier notifier_;
};

std::array<QString, 8> BitTraceNameTexts() {
    std::array<QString, 8> names;
    for (std::size_t bit = 0; bit < names.size(); ++bit)
        names[bit] = ui::Utf8Text(hints::kBitTraceNames[bit]);
    return names;
}

}  // namespace

// Parts holds references and bare pointers and the readout is kept by reference, so all of them
// have to outlive this object. The show methods use the labels made here without a null check.
LabPanelHints::LabPanelHints(Parts parts, const lab::Readout& readout)
    : parts_(parts), readout_(readout) {
    createToolTips();
    createPlotHints();
    createBoxHints();
}

void LabPanelHints::createToolTips() {
    for (const hints::ToolTipRow& row : hints::kLabToolTips) {
        // Rows are matched by object name; a row whose control is not found is passed over without
        // a message.
        if (auto* control = parts_.panel.findChild<QWidget*>(ui::Utf8Text(row.control)))
            control->setToolTip(TForm1::tr(row.text));
    }
}

void LabPanelHints::createPlotHints() {
    const double scale = parts_.scale;
    auto* names = new ui::BitTraceNames(&parts_.panel, scale, BitTraceNameTexts(),
                                        hints::kBitTraceNameLeft, hints::kBitTraceNameHeight);
    names->setObjectName(QStringLiteral("BitTraceNames"));
    // stackUnder works among siblings only, so the pictures widget has to be a child of the panel,
    // as the names are.
    names->stackUnder(&parts_.pictures);
    bitTraceNames_ = names;
    // Gives the overlay one rectangle for each of the eight names instead of a single one around
    // the whole widget.
    parts_.viewer.overlay().addFixedParts(*names, [names] {
        std::vector<QRect> areas;
        for (int bit = 0; bit < 8; ++bit)
            areas.push_back(names->nameRect(bit));
        return areas;
    });

    auto* waiting = new ui::HintLabel(TForm1::tr(hints::kWaitingForNumbers),
                                      ui::HintLabel::Look::Boxed, scale, &parts_.panel);
    waiting->setObjectName(QStringLiteral("PlotWaitHint"));
    waiting->stackUnder(&parts_.pictures);
    parts_.viewer.overlay().addLabel(*waiting, ui::OverlayPlace::Centre);
    plotWaitHint_ = waiting;

    auto* silent = new ui::HintLabel(TForm1::tr(hints::kNoAnswerToDraw), ui::HintLabel::Look::Boxed,
                                     scale, &parts_.panel);
    silent->setObjectName(QStringLiteral("PlotSilentHint"));
    silent->setAccessibleName(silent->text());
    silent->stackUnder(&parts_.pictures);
    parts_.viewer.overlay().addLabel(*silent, ui::OverlayPlace::Centre);
    plotSilentHint_ = silent;
}

void LabPanelHints::createBoxHints() {
    const double scale = parts_.scale;
    auto* paused = new ui::HintLabel(TForm1::tr(hints::kReadoutPaused), ui::HintLabel::Look::Plain,
                                     scale, &parts_.box);
    paused->setObjectName(QStringLiteral("ReadoutPausedHint"));
    // In the title row, level with the title.
    paused->placeTopRightAt(QPoint(ui::ScaledPixels(hints::kPausedHintRight, scale), 0));
    // No pointer is kept: the paused hint owns the watch and deletes it.
    new ReadoutWatch(parts_.readoutTimer, *paused);
    readoutPausedHint_ = paused;

    // Starts without text; showExchangeOutcome fills, sizes and places it at each failure.
    auto* trouble = new ui::HintLabel(QString(), ui::HintLabel::Look::Plain, scale, &parts_.box);
    trouble->setObjectName(QStringLiteral("LineTroubleHint"));
    lineTroubleHint_ = trouble;
}

// On success only the box's hint goes; the output line is left as it is. On failure the texts are
// built anew, so the stale flags of the readout should be up to date before the call.
void LabPanelHints::showExchangeOutcome(bool worked) {
    if (worked) {
        lineTroubleHint_->hide();
        return;
    }
    device::ShowComError(parts_.outputLine);
    // There may be no recorded port failure; the hint then shows the prefix without a reason.
    const std::optional<serial::PortFailure> failure = serial::LastPortFailure();
    const QString text =
        ui::Utf8Text(hints::kLineTroublePrefix) +
        (failure ? ui::TranslatedMessage(serial::PortFailureMessage(*failure)) : QString());
    const QString staleNote =
        readout_.stale().any() ? TForm1::tr(hints::kStaleValuesNote) : QString();
    // A long port name is shortened in its middle, so that the hint never runs into the
    // paused hint; the note on stale values stays whole. The output line's tooltip and the
    // hint's accessible name hold the whole reason.
    const int left = ui::ScaledPixels(hints::kLineTroubleHintLeft, parts_.scale);
    // The paused hint's x holds while it is hidden too, so the room for the text does not change
    // when the readout stops or starts.
    const int right =
        readoutPausedHint_->x() - ui::ScaledPixels(hints::kLineTroubleHintGap, parts_.scale);
    const QFontMetrics metrics(lineTroubleHint_->font());
    // The note's width is taken off first, so only the reason gets shortened. At scale 1, with the
    // paused hint starting at 700 and a note 150 wide, the reason gets 700 - 16 - 72 - 150 = 462
    // pixels. The lower bound of 0 covers a note wider than the space.
    const int room = std::max(right - left - metrics.horizontalAdvance(staleNote), 0);
    lineTroubleHint_->setText(metrics.elidedText(text, Qt::ElideMiddle, room) + staleNote);
    lineTroubleHint_->setAccessibleName(text + staleNote);
    // Fits the label to the text just set; the position is set by hand as well.
    lineTroubleHint_->adjustSize();
    lineTroubleHint_->move(left, 0);
    lineTroubleHint_->show();
}

void LabPanelHints::showPlotWaitHint(bool waiting) {
    // Both hints are placed at the plot's centre, so the silent one gives way when waiting begins.
    // Ending the wait does not bring it back.
    if (waiting) plotSilentHint_->hide();
    plotWaitHint_->setVisible(waiting);
}

// A silent board is told in the "In/Out" box too; when it answers again the box's hint goes.
void LabPanelHints::showPlotSilentHint(bool silent) {
    // Acts on a change only: repeated calls do not report the same error again, and an answered
    // sample does not clear a box hint while no silent hint is up. isHidden is asked because
    // isVisible would also be false while the panel itself is not shown.
    if (silent == !plotSilentHint_->isHidden()) return;
    plotSilentHint_->setVisible(silent);
    showExchangeOutcome(!silent);
}

// Leaves the box's hint and the output line alone, since no exchange with the board lies behind
// this call.
void LabPanelHints::setPlotSilentHintShown(bool shown) {
    plotSilentHint_->setVisible(shown);
}

void LabPanelHints::showReadoutFreshness() {
    for (std::size_t row = 0; row < lab::kReadoutRows.size(); ++row) {
        // Two numberings meet here: the stale flags go by row, the labels by labelNumber, which
        // counts from 1. Label5 is thus at index 4, whatever its row.
        ui::FittingLabel* label =
            parts_.readoutLabels[static_cast<std::size_t>(lab::kReadoutRows[row].labelNumber - 1)];
        const bool stale = readout_.stale().test(row);
        if (stale == label->isStale()) continue;
        label->setStale(stale);
        // An empty description takes the note away once the value is fresh again.
        label->setAccessibleDescription(stale ? TForm1::tr(hints::kStaleValueDescription)
                                              : QString());
    }
}

void LabPanelHints::showBitTraceNames(bool shown) {
    bitTraceNames_->setVisible(shown);
}

}  // namespace app
