// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/bit_trace_names.h"

#include <QFontMetrics>
#include <QPainter>

#include "app/ui/geometry.h"
#include "lab/plot_geometry.h"

namespace ui {
namespace {

// A quiet blue, apart from the traces' black and the grid's green.
const QColor kNameColor(40, 80, 170);
// Design pixels between a name's foot and its trace's base line.
constexpr int kAboveBaseLine = 3;

}  // namespace

BitTraceNames::BitTraceNames(QWidget* parent, double scale, const std::array<QString, 8>& names,
                             int left, int textHeight)
    : QWidget(parent), scale_(scale), names_(names), left_(left), font_(font()) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    font_.setPixelSize(std::max(1, ScaledPixels(textHeight, scale)));
    PlaceAt(*this, {0, 0, lab::kPlotAreaWidth, lab::kPlotAreaHeight}, scale);
    hide();
}

QRect BitTraceNames::nameRect(int bit) const {
    const QFontMetrics metrics(font_);
    const int foot = ScaledPixels(lab::BitBaseY(bit) - kAboveBaseLine, scale_);
    const int top = foot - metrics.ascent();
    return {ScaledPixels(left_, scale_), top, metrics.horizontalAdvance(names_[bit]),
            metrics.ascent()};
}

void BitTraceNames::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font_);
    painter.setPen(kNameColor);
    const QFontMetrics metrics(font_);
    for (int bit = 0; bit < 8; ++bit) {
        const QRect at = nameRect(bit);
        painter.drawText(QPoint(at.left(), at.top() + metrics.ascent()), names_[bit]);
    }
}

}  // namespace ui
