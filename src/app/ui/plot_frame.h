// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plot area's frame control (Shape1): a white rectangle with a black outline, painted
// whenever the lab panel is. Its outline is one device pixel wide at every scale and lies on
// exactly the device pixels where the plot canvas draws the frame of the grid, so the two
// never show as a double edge.

#include <QColor>
#include <QFrame>
#include <QPainter>
#include <QRect>

#include "app/ui/geometry.h"

namespace ui {

// Fills `pixels` (device pixels, the painter set to draw in them) with `fill` and draws its
// outline one pixel wide inside it in `edge`: the frame control and the canvas draw with it.
void FillFramedPixels(QPainter& painter, const QRect& pixels, const QColor& fill,
                      const QColor& edge);

class PlotFrame : public QFrame {
  public:
    // `rect` in design pixels of the panel, which the plot canvas covers from its (0,0);
    // `scale` is the window's design scale.
    PlotFrame(QWidget* panel, const DesignRect& rect, double scale);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    DesignRect rect_;
    double scale_;
};

}  // namespace ui
