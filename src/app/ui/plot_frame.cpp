// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/plot_frame.h"

#include <QTransform>

namespace ui {

void FillFramedPixels(QPainter& painter, const QRect& pixels, const QColor& fill,
                      const QColor& edge) {
    painter.fillRect(pixels, fill);
    painter.fillRect(QRect(pixels.left(), pixels.top(), pixels.width(), 1), edge);
    painter.fillRect(QRect(pixels.left(), pixels.bottom(), pixels.width(), 1), edge);
    painter.fillRect(QRect(pixels.left(), pixels.top(), 1, pixels.height()), edge);
    painter.fillRect(QRect(pixels.right(), pixels.top(), 1, pixels.height()), edge);
}

PlotFrame::PlotFrame(QWidget* panel, const DesignRect& rect, double scale)
    : QFrame(panel), rect_(rect), scale_(scale) {
    PlaceAt(*this, rect, scale);
}

// Painted in device pixels of the panel, as the canvas draws: the frame's device pixels are
// the design rectangle's, whatever the logical pixels of this control round to.
void PlotFrame::paintEvent(QPaintEvent*) {
    const double ratio = devicePixelRatioF();
    const QRect pixels = DevicePixelsOf(rect_, scale_ * ratio);
    QPainter painter(this);
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio) *
                              QTransform::fromTranslate(-x(), -y()));
    FillFramedPixels(painter, pixels, Qt::white, Qt::black);
}

}  // namespace ui
