// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/geometry.h"

#include <QWidget>
#include <cmath>

namespace ui {

// Turns design pixels into real ones by multiplying with a scale and rounding to the nearest whole
// pixel. ScaledRect rounds position and size separately, while DevicePixelsOf rounds the edges.
double DesignScale(const QWidget& widget) {
    const int dotsPerInch = widget.logicalDpiX();
    // A screen that reports no resolution gets scale 1, so sizes do not collapse to zero.
    return dotsPerInch > 0 ? dotsPerInch / kDesignDotsPerInch : 1.0;
}

int ScaledPixels(int designPixels, double scale) {
    return static_cast<int>(std::lround(designPixels * scale));
}

QRect ScaledRect(const DesignRect& rect, double scale) {
    return {ScaledPixels(rect.left, scale), ScaledPixels(rect.top, scale),
            ScaledPixels(rect.width, scale), ScaledPixels(rect.height, scale)};
}

QRect DevicePixelsOf(const DesignRect& rect, double pixelsPerDesignPixel) {
    const auto edge = [pixelsPerDesignPixel](int designEdge) {
        return static_cast<int>(std::lround(designEdge * pixelsPerDesignPixel));
    };
    // QRect's corner constructor takes the last pixel inside, hence the - 1. At 1.5, left 1 and
    // width 1 give edges 2 and 3: pixel 2 alone, and a neighbour at left 2 starts at pixel 3.
    return QRect(QPoint(edge(rect.left), edge(rect.top)),
                 QPoint(edge(rect.left + rect.width) - 1, edge(rect.top + rect.height) - 1));
}

QSize ScaledSize(int designWidth, int designHeight, double scale) {
    return {ScaledPixels(designWidth, scale), ScaledPixels(designHeight, scale)};
}

void PlaceAt(QWidget& control, const DesignRect& rect, double scale) {
    control.setGeometry(ScaledRect(rect, scale));
}

}  // namespace ui
