// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/fitting_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPalette>
#include <algorithm>

#include "app/ui/panel_paper.h"

namespace ui {

namespace {

// A text too wide for its room is first set semi-condensed, then smaller, but not below
// this share of the normal size, where it would be hard to read.
constexpr double kSmallestShare = 0.7;
// Point sizes round to whole pixels, so the size comes down in small steps until it fits.
constexpr double kShrinkStep = 0.95;

}  // namespace

FittingLabel::FittingLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// The label's own size hint is the measure: it counts what the font's advance leaves out
// (a last glyph reaching past its advance, the label's margins), which differs from font to
// font by a pixel or two.
bool FittingLabel::fitsWith(const QFont& font) {
    setFont(font);
    return sizeHint().width() <= room_;
}

QFont FittingLabel::fittedFont(const QFont& normal) {
    QFont fitted = normal;
    if (room_ <= 0 || fitsWith(fitted)) return fitted;
    // Where the family has no condensed face the stretch changes nothing and the size does.
    fitted.setStretch(QFont::SemiCondensed);
    if (normal.pointSizeF() <= 0) return fitted;
    const double smallest = normal.pointSizeF() * kSmallestShare;
    while (!fitsWith(fitted) && fitted.pointSizeF() > smallest) {
        fitted.setPointSizeF(std::max(smallest, fitted.pointSizeF() * kShrinkStep));
    }
    return fitted;
}

void FittingLabel::setFittedText(const QString& text) {
    setText(text);
    const QFont normal = parentWidget() != nullptr ? parentWidget()->font() : font();
    QFont fitted = fittedFont(normal);
    if (stale_) fitted.setItalic(true);
    setFont(fitted);
    // Grows to the right only; a smaller font stays on the line of its neighbours. A text
    // that does not fit even at the smallest size is cut at the room's end rather than drawn
    // over the neighbour.
    const QSize wanted = sizeHint();
    const int width = room_ > 0 ? std::min(wanted.width(), room_) : wanted.width();
    resize(width, std::max(height(), wanted.height()));
}

void FittingLabel::setStale(bool stale) {
    if (stale == stale_) return;
    stale_ = stale;
    QFont shown = font();
    shown.setItalic(stale_);
    setFont(shown);
    applyStaleLook();
}

void FittingLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && stale_) applyStaleLook();
}

// The grey follows the palette of what the label lies on; setting it raises a palette change
// of its own, which then finds the grey in place.
void FittingLabel::applyStaleLook() {
    if (!stale_) {
        setPalette(QPalette());
        return;
    }
    const QPalette ground = parentWidget() != nullptr ? parentWidget()->palette() : palette();
    const QColor grey = QuietTextColour(ground);
    if (palette().color(QPalette::WindowText) == grey) return;
    QPalette quiet = palette();
    quiet.setColor(QPalette::WindowText, grey);
    setPalette(quiet);
}

}  // namespace ui
