// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/hint_label.h"

#include <QApplication>
#include <QEvent>

#include "app/ui/geometry.h"
#include "app/ui/panel_paper.h"

namespace ui {
namespace {

// Design pixels around a boxed hint's text, and its edge's roundness.
constexpr int kBoxPaddingX = 12;
constexpr int kBoxPaddingY = 6;
constexpr int kBoxCornerRadius = 4;

// A plain hint lies on the panel's paper, so its grey follows the palette; a boxed one lies
// over the plot, which keeps its colours under any palette, and so does its box.
QString StyleOf(HintLabel::Look look, double scale, const QPalette& palette) {
    if (look == HintLabel::Look::Plain)
        return QStringLiteral("color: %1;").arg(QuietTextColour(palette).name());
    return QStringLiteral(
               "color: #404040; background: #f4f4f4; border: 1px solid #a8a8a8; "
               "border-radius: %1px; padding: %2px %3px;")
        .arg(ScaledPixels(kBoxCornerRadius, scale))
        .arg(ScaledPixels(kBoxPaddingY, scale))
        .arg(ScaledPixels(kBoxPaddingX, scale));
}

}  // namespace

HintLabel::HintLabel(const QString& text, Look look, double scale, QWidget* parent)
    : QLabel(text, parent), look_(look), scale_(scale) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(StyleOf(look, scale, QApplication::palette(this)));
    QFont quiet = font();
    quiet.setItalic(true);
    setFont(quiet);
    adjustSize();
    hide();
}

void HintLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() != QEvent::PaletteChange) return;
    // The style sheet's own palette change ends here: the same sheet is not set again.
    const QString style = StyleOf(look_, scale_, QApplication::palette(this));
    if (style != styleSheet()) setStyleSheet(style);
}

void HintLabel::centreAt(QPoint centre) {
    move(centre - QPoint(width() / 2, height() / 2));
}

void HintLabel::placeTopRightAt(QPoint topRight) {
    move(topRight - QPoint(width(), 0));
}

void HintLabel::fitWithin(int maxWidth) {
    setWordWrap(false);
    adjustSize();
    if (width() <= maxWidth) return;
    setWordWrap(true);
    resize(maxWidth, heightForWidth(maxWidth));
}

}  // namespace ui
