// SPDX-License-Identifier: GPL-3.0-or-later
// What the lab panel tells a newcomer by itself: a tooltip on each of its controls, hints
// over the plot while a streaming mode waits for the board's first numbers and while a sweep
// draws nothing because the board answers none of its samples, hints on the "In/Out" box
// while the readout rests (Timer2 off) and while the board does not take or answer what the
// panel sends or is lost, the readout's values that are not fresh set apart, and the bit
// traces' names beside them.
// The hints lie over the plot and the box, never in what they draw, and under the help
// view's pictures.

#include <QFontMetrics>
#include <QGroupBox>
#include <QProperty>
#include <QTimer>
#include <optional>
#include <string>

#include "app/lab_hints.h"
#include "app/t_form1.h"
#include "app/ui/bit_trace_names.h"
#include "app/ui/core_texts.h"
#include "app/ui/fitting_label.h"
#include "app/ui/geometry.h"
#include "app/ui/hint_label.h"
#include "app/ui/output_line_edit.h"
#include "app/ui/plot_viewer.h"
#include "app/ui/svg_picture.h"
#include "app/ui/widget_text.h"
#include "device/download.h"
#include "lab/readout.h"
#include "serial/port.h"

namespace app {
namespace {

// Keeps the readout's hint in step with Timer2, whoever switches it.
class ReadoutWatch : public QObject {
  public:
    ReadoutWatch(QTimer& readout, QWidget& pausedHint) : QObject(&pausedHint) {
        const auto follow = [&readout, &pausedHint] { pausedHint.setVisible(!readout.isActive()); };
        notifier_ = readout.bindableActive().addNotifier(follow);
        follow();
    }

  private:
    QPropertyNotifier notifier_;
};

std::array<QString, 8> BitTraceNameTexts() {
    std::array<QString, 8> names;
    for (std::size_t bit = 0; bit < names.size(); ++bit)
        names[bit] = ui::Utf8Text(hints::kBitTraceNames[bit]);
    return names;
}

}  // namespace

void TForm1::createLabHints() {
    for (const hints::ToolTipRow& row : hints::kLabToolTips) {
        if (auto* control = Panel1->findChild<QWidget*>(ui::Utf8Text(row.control)))
            control->setToolTip(tr(row.text));
    }

    auto* names = new ui::BitTraceNames(Panel1, scale_, BitTraceNameTexts(),
                                        hints::kBitTraceNameLeft, hints::kBitTraceNameHeight);
    names->setObjectName(QStringLiteral("BitTraceNames"));
    names->stackUnder(Image1);
    bitTraceNames_ = names;
    plotViewer_->overlay().addFixedParts(*names, [names] {
        std::vector<QRect> areas;
        for (int bit = 0; bit < 8; ++bit)
            areas.push_back(names->nameRect(bit));
        return areas;
    });

    auto* waiting = new ui::HintLabel(tr(hints::kWaitingForNumbers), ui::HintLabel::Look::Boxed,
                                      scale_, Panel1);
    waiting->setObjectName(QStringLiteral("PlotWaitHint"));
    waiting->stackUnder(Image1);
    plotViewer_->overlay().addLabel(*waiting, ui::OverlayPlace::Centre);
    plotWaitHint_ = waiting;

    auto* silent =
        new ui::HintLabel(tr(hints::kNoAnswerToDraw), ui::HintLabel::Look::Boxed, scale_, Panel1);
    silent->setObjectName(QStringLiteral("PlotSilentHint"));
    silent->setAccessibleName(silent->text());
    silent->stackUnder(Image1);
    plotViewer_->overlay().addLabel(*silent, ui::OverlayPlace::Centre);
    plotSilentHint_ = silent;

    auto* paused =
        new ui::HintLabel(tr(hints::kReadoutPaused), ui::HintLabel::Look::Plain, scale_, GroupBox1);
    paused->setObjectName(QStringLiteral("ReadoutPausedHint"));
    // In the title row, level with the title.
    paused->placeTopRightAt(QPoint(ui::ScaledPixels(hints::kPausedHintRight, scale_), 0));
    new ReadoutWatch(*Timer2, *paused);
    readoutPausedHint_ = paused;

    auto* trouble = new ui::HintLabel(QString(), ui::HintLabel::Look::Plain, scale_, GroupBox1);
    trouble->setObjectName(QStringLiteral("LineTroubleHint"));
    lineTroubleHint_ = trouble;
}

void TForm1::showExchangeOutcome(bool worked) {
    if (worked) {
        lineTroubleHint_->hide();
        return;
    }
    device::ShowComError(*Edit8);
    const std::optional<serial::PortFailure> failure = serial::LastPortFailure();
    const QString text =
        ui::Utf8Text(hints::kLineTroublePrefix) +
        (failure ? ui::TranslatedMessage(serial::PortFailureMessage(*failure)) : QString());
    const QString staleNote = readout_.stale().any() ? tr(hints::kStaleValuesNote) : QString();
    // A long port name is shortened in its middle, so that the hint never runs into the
    // paused hint; the note on stale values stays whole. The output line's tooltip and the
    // hint's accessible name hold the whole reason.
    const int left = ui::ScaledPixels(hints::kLineTroubleHintLeft, scale_);
    const int right =
        readoutPausedHint_->x() - ui::ScaledPixels(hints::kLineTroubleHintGap, scale_);
    const QFontMetrics metrics(lineTroubleHint_->font());
    const int room = std::max(right - left - metrics.horizontalAdvance(staleNote), 0);
    lineTroubleHint_->setText(metrics.elidedText(text, Qt::ElideMiddle, room) + staleNote);
    lineTroubleHint_->setAccessibleName(text + staleNote);
    lineTroubleHint_->adjustSize();
    lineTroubleHint_->move(left, 0);
    lineTroubleHint_->show();
}

// A new sweep waits: what the last one lacked is no longer drawn.
void TForm1::showPlotWaitHint(bool waiting) {
    if (waiting) plotSilentHint_->hide();
    plotWaitHint_->setVisible(waiting);
}

// A silent board is told in the "In/Out" box too; when it answers again the box's hint goes.
void TForm1::showPlotSilentHint(bool silent) {
    if (silent == !plotSilentHint_->isHidden()) return;
    plotSilentHint_->setVisible(silent);
    showExchangeOutcome(!silent);
}

void TForm1::showReadoutFreshness() {
    const std::array<ui::FittingLabel*, 8> labels = {Label1, Label2, Label3, Label4,
                                                     Label5, Label6, Label7, Label8};
    for (std::size_t row = 0; row < lab::kReadoutRows.size(); ++row) {
        ui::FittingLabel* label =
            labels[static_cast<std::size_t>(lab::kReadoutRows[row].labelNumber - 1)];
        const bool stale = readout_.stale().test(row);
        if (stale == label->isStale()) continue;
        label->setStale(stale);
        label->setAccessibleDescription(stale ? tr(hints::kStaleValueDescription) : QString());
    }
}

void TForm1::showBitTraceNames(bool shown) {
    bitTraceNames_->setVisible(shown);
}

}  // namespace app
