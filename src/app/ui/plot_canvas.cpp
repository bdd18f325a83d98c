// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/plot_canvas.h"

#include <QPaintEvent>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/ui/focus_ring.h"
#include "app/ui/geometry.h"
#include "app/ui/plot_frame.h"
#include "lab/plot_geometry.h"

namespace ui {
namespace {

QColor ToColor(lab::Rgb rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

// The centre of a design pixel: lines run through pixel centres.
QPointF Centre(QPoint pixel) {
    return {pixel.x() + 0.5, pixel.y() + 0.5};
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

PlotCanvas::PlotCanvas(QWidget* parent, double scale) : QWidget(parent) {
    setScale(scale);
}

PlotCanvas::~PlotCanvas() {
    finishPainting();
}

void PlotCanvas::setScale(double scale) {
    finishPainting();
    scale_ = scale;
    PlaceAt(*this, {0, 0, lab::kPlotAreaWidth, lab::kPlotAreaHeight}, scale);
    const double ratio = devicePixelRatioF();
    pixelsPerDesignPixel_ = scale * ratio;
    image_ = QImage(ScaledSize(lab::kPlotAreaWidth, lab::kPlotAreaHeight, pixelsPerDesignPixel_),
                    QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::transparent);
    update();
}

const QImage& PlotCanvas::image() {
    finishPainting();
    return image_;
}

void PlotCanvas::clear() {
    finishPainting();
    image_.fill(Qt::transparent);
    update();
}

void PlotCanvas::clearOutside(int left, int right) {
    finishPainting();
    QPainter p(&image_);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    const double ratio = image_.devicePixelRatio();
    p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    const int first = realPixelsOf(left).first;
    const int end = realPixelsOf(right).first;
    p.fillRect(QRect(0, 0, first, image_.height()), Qt::transparent);
    p.fillRect(QRect(end, 0, image_.width() - end, image_.height()), Qt::transparent);
    p.end();
    update();
}

void PlotCanvas::clearOutsideRows(int top, int bottom) {
    finishPainting();
    QPainter p(&image_);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    const double ratio = image_.devicePixelRatio();
    p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    const int first = realPixelsOf(top).first;
    const int end = realPixelsOf(bottom).first;
    p.fillRect(QRect(0, 0, image_.width(), first), Qt::transparent);
    p.fillRect(QRect(0, end, image_.width(), image_.height() - end), Qt::transparent);
    p.end();
    update();
}

void PlotCanvas::setPenColor(lab::Rgb color) {
    penColor_ = ToColor(color);
}

void PlotCanvas::setPenWidth(int width) {
    penWidth_ = std::max(width, 1);
}

void PlotCanvas::setFillColor(lab::Rgb color) {
    fillColor_ = ToColor(color);
}

void PlotCanvas::rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    const QRectF area(left, top, right - left, bottom - top);
    if (penWidth_ == 1) {
        drawFramedDevicePixels(
            DevicePixelsOf({left, top, right - left, bottom - top}, pixelsPerDesignPixel_));
    } else {
        drawFramedBand(area);
    }
    markChanged(area);
}

// A 1-pixel outline is one device pixel wide at every scale, on the device pixels that hold
// the rectangle's edges: a band one design pixel wide would come out one or two device
// pixels wide where a design pixel is not a whole number of them.
void PlotCanvas::drawFramedDevicePixels(const QRect& pixels) {
    QPainter& p = painter();
    p.save();
    const double ratio = image_.devicePixelRatio();
    p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    FillFramedPixels(p, pixels, fillColor_, penColor_);
    p.restore();
}

// A wider outline lies inside the rectangle's bounds, one pen width wide.
void PlotCanvas::drawFramedBand(const QRectF& area) {
    QPainter& p = painter();
    p.fillRect(area, fillColor_);
    const double w =
        std::min({static_cast<double>(penWidth_), area.width() / 2, area.height() / 2});
    p.fillRect(QRectF(area.left(), area.top(), area.width(), w), penColor_);
    p.fillRect(QRectF(area.left(), area.bottom() - w, area.width(), w), penColor_);
    p.fillRect(QRectF(area.left(), area.top(), w, area.height()), penColor_);
    p.fillRect(QRectF(area.right() - w, area.top(), w, area.height()), penColor_);
}

void PlotCanvas::moveTo(int x, int y) {
    position_ = {x, y};
}

void PlotCanvas::lineTo(int x, int y) {
    const QPoint from = position_;
    const QPoint to(x, y);
    position_ = to;
    if (from == to) return;
    if (penWidth_ == 1) {
        drawThinLine(from, to);
    } else {
        drawWideLine(from, to);
    }
}

// A 1-pixel line covers the design pixels from `from` up to the one before `to`, whichever
// way it runs.
void PlotCanvas::drawThinLine(QPoint from, QPoint to) {
    if (from.x() == to.x() || from.y() == to.y()) {
        fillDesignPixels(from, to);
    } else {
        drawSlantedThinLine(from, to);
    }
    markChanged(QRectF(Centre(from), Centre(to)).normalized().adjusted(-1, -1, 1, 1));
}

// The real pixels that design pixel `p` covers along one axis, from the first to one past the
// last. Where a design pixel is larger than a real one, they are the real pixels whose
// centres lie in it (a centre on its near edge belongs to the design pixel before), as a
// band drawn one design pixel wide covers them. Where it is at most one real pixel, it is the real
// pixel that holds its near edge, as the cosmetic pen of a slanted line draws it; neighbours may
// then share one. Either way the spans of consecutive design pixels touch or overlap, never leave a
// gap.
PlotCanvas::PixelSpan PlotCanvas::realPixelsOf(int p) const {
    const double near = p * pixelsPerDesignPixel_;
    const double far = (p + 1) * pixelsPerDesignPixel_;
    if (pixelsPerDesignPixel_ <= 1) {
        const int pixel = static_cast<int>(std::floor(near));
        return {pixel, pixel + 1};
    }
    const auto firstCentreBeyond = [](double edge) {
        return static_cast<int>(std::floor(edge + 0.5));
    };
    const int first = firstCentreBeyond(near);
    return {first, std::max(firstCentreBeyond(far), first + 1)};
}

// A level or upright line: the real pixels of its design pixels, filled. Consecutive design
// pixels map to real pixels that touch or share, so the segments of a step line join into one
// unbroken line at every scale; at a scale of 1 each design pixel is one real pixel.
void PlotCanvas::fillDesignPixels(QPoint from, QPoint to) {
    const QPoint last = to - QPoint(Sign(to.x() - from.x()), Sign(to.y() - from.y()));
    const PixelSpan left = realPixelsOf(std::min(from.x(), last.x()));
    const PixelSpan right = realPixelsOf(std::max(from.x(), last.x()));
    const PixelSpan top = realPixelsOf(std::min(from.y(), last.y()));
    const PixelSpan bottom = realPixelsOf(std::max(from.y(), last.y()));
    QPainter& p = painter();
    p.save();
    // Real pixels of the image: undo the design scale and the screen's pixel ratio.
    const double ratio = image_.devicePixelRatio();
    p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    p.fillRect(QRect(QPoint(left.first, top.first), QPoint(right.end - 1, bottom.end - 1)),
               penColor_);
    p.restore();
}

// A slanted 1-pixel line. Where a design pixel is at most one real pixel, it is drawn one real
// pixel wide (a cosmetic pen, so it never thins into a blend) through both of its end pixels,
// the last one a step short of `to`. Larger, it is a band one design pixel wide from the near
// edge of `from` to the near edge of `to`, which covers those pixels exactly.
void PlotCanvas::drawSlantedThinLine(QPoint from, QPoint to) {
    QPainter& p = painter();
    const QPoint delta = to - from;
    const double longer = std::max(std::abs(delta.x()), std::abs(delta.y()));
    const QPointF step(delta.x() / longer, delta.y() / longer);
    if (pixelsPerDesignPixel_ <= 1) {
        QPen pen(penColor_, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        pen.setCosmetic(true);
        p.setPen(pen);
        const QPointF last = QPointF(to) - step;
        if (last == QPointF(from)) {
            p.drawPoint(from);
        } else {
            p.drawLine(QPointF(from), last);
        }
    } else {
        p.setPen(QPen(penColor_, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        const QPointF halfStep = step / 2;
        p.drawLine(Centre(from) - halfStep, Centre(to) - halfStep);
    }
}

// A wider line runs through the pixel centres with round ends, so the segments of a trace
// join without gaps.
void PlotCanvas::drawWideLine(QPoint from, QPoint to) {
    QPainter& p = painter();
    p.setPen(QPen(penColor_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(Centre(from), Centre(to));
    const double reach = penWidth_ / 2.0 + 1;
    markChanged(
        QRectF(Centre(from), Centre(to)).normalized().adjusted(-reach, -reach, reach, reach));
}

QPainter& PlotCanvas::painter() {
    if (!painter_.isActive()) {
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing, false);
        // The image carries the screen's pixel ratio, which the painter already applies.
        painter_.scale(scale_, scale_);
    }
    return painter_;
}

void PlotCanvas::finishPainting() {
    if (painter_.isActive()) painter_.end();
}

// Asks for a repaint of the widget where a design rectangle lies.
void PlotCanvas::markChanged(const QRectF& designRect) {
    const QRectF logical(designRect.left() * scale_, designRect.top() * scale_,
                         designRect.width() * scale_, designRect.height() * scale_);
    update(logical.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void PlotCanvas::paintEvent(QPaintEvent* event) {
    finishPainting();
    QPainter p(this);
    p.setClipRect(event->rect());
    p.drawImage(QPointF(0, 0), image_);
    if (hasFocus()) drawFocusRing(p);
}

// In the margin around the plot frame, where no plot draws; never in the image.
void PlotCanvas::drawFocusRing(QPainter& painter) const {
    const double inset = kFocusRingInset * scale_;
    DrawFocusRing(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), scale_);
}

void PlotCanvas::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void PlotCanvas::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace ui
