// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plot area of the lab panel: the drawing surface the plot draws on, in design pixels,
// and the widget that shows it. Every drawing operation goes, through a painter scaled by
// the window's scale, into an image of the plot area's real pixel size (no antialiasing);
// the widget paints that image 1:1. So a repaint never loses the plot, lines stay sharp at
// 192 dpi and no grid line vanishes at 96 dpi. The widget only shows what the image holds;
// where nothing was drawn it is transparent and the panel shows through.
//
// The canvas lies at (0,0) of the lab panel and covers lab::kPlotAreaWidth x
// lab::kPlotAreaHeight design pixels, so plot coordinates are panel coordinates.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "lab/drawing_surface.h"

namespace ui {

class PlotCanvas : public QWidget, public lab::DrawingSurface {
  public:
    // `scale` is the window's design scale (DesignScale: logical dpi / 120).
    PlotCanvas(QWidget* parent, double scale);
    ~PlotCanvas() override;

    // Places the canvas for a new scale and starts an empty image of the new real size.
    void setScale(double scale);
    double scale() const { return scale_; }
    // Design pixels to real pixels: the window's scale times the screen's pixel ratio.
    double pixelsPerDesignPixel() const { return pixelsPerDesignPixel_; }

    // The drawing as it stands, at real pixel size (its device pixel ratio set so that it
    // paints 1:1).
    const QImage& image();
    // Empties the drawing: every pixel transparent.
    void clear();
    // Makes every pixel left of design column `left` and from column `right` on transparent,
    // so that only the columns between keep what was drawn.
    void clearOutside(int left, int right);
    // The same for the rows above design row `top` and from row `bottom` on.
    void clearOutsideRows(int top, int bottom);

    void setPenColor(lab::Rgb color) override;
    void setPenWidth(int width) override;
    void setFillColor(lab::Rgb color) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;

    // While the canvas has the keyboard focus, a ring (focus_ring.h) in the margin around the
    // plot frame shows it: design pixels 4 in from the canvas's edge; the frame begins at 10.
    static constexpr int kFocusRingInset = 4;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void drawFocusRing(QPainter& painter) const;
    QPainter& painter();
    void finishPainting();
    // The real pixels [first, end) that a design pixel covers along one axis.
    struct PixelSpan {
        int first;
        int end;
    };
    PixelSpan realPixelsOf(int designPixel) const;
    void drawFramedDevicePixels(const QRect& pixels);
    void drawFramedBand(const QRectF& area);
    void drawThinLine(QPoint from, QPoint to);
    void fillDesignPixels(QPoint from, QPoint to);
    void drawSlantedThinLine(QPoint from, QPoint to);
    void drawWideLine(QPoint from, QPoint to);
    void markChanged(const QRectF& designRect);

    double scale_ = 1;
    double pixelsPerDesignPixel_ = 1;
    QImage image_;
    QPainter painter_;
    QColor penColor_{Qt::black};
    int penWidth_ = 1;
    QColor fillColor_{Qt::white};
    QPoint position_;
};

}  // namespace ui
