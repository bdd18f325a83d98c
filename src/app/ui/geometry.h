// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every position and size of the window is given in design pixels at 120 pixels per inch.
// The helpers here turn them into pixels of the screen the window is on, so the window
// looks the same on every screen.

#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

inline constexpr double kDesignDotsPerInch = 120.0;

struct DesignRect {
    int left;
    int top;
    int width;
    int height;
};

// Logical dots per inch of the widget's screen divided by 120 (0.8 on a 96 dpi screen).
double DesignScale(const QWidget& widget);

int ScaledPixels(int designPixels, double scale);
QRect ScaledRect(const DesignRect& rect, double scale);
QSize ScaledSize(int designWidth, int designHeight, double scale);

// The device pixels a design rectangle covers, its edges rounded to the nearest device
// pixel's edge: `pixelsPerDesignPixel` is the design scale times the screen's pixel ratio.
// Rectangles that touch in design pixels touch in device pixels, at every scale.
QRect DevicePixelsOf(const DesignRect& rect, double pixelsPerDesignPixel);

// Places a control at its design position and size.
void PlaceAt(QWidget& control, const DesignRect& rect, double scale);

}  // namespace ui
