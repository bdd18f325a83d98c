// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/plot_overlay.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "app/ui/geometry.h"
#include "lab/plot_geometry.h"

namespace ui {
namespace {

// Design pixels: the readouts' text height, their padding, their distance from the frame
// and from the pointer, and how far a bit's figures sit above its base line.
constexpr int kTextHeight = 11;
constexpr int kPadding = 3;
constexpr int kMargin = 4;
constexpr int kPointerGap = 14;
constexpr int kAboveBaseLine = 3;
constexpr int kMarkRadius = 3;
// The lines of a bit mode's strip that stand at the bits' traces, bit 0 first.
constexpr std::size_t kBitLines = 8;

// Apart from the traces' black, red and green and the grid's green.
const QColor kFirstCursorColor(220, 110, 0);
const QColor kSecondCursorColor(150, 40, 200);
const QColor kBoxFill(255, 255, 255, 225);
const QColor kBoxEdge(150, 150, 150);
const QColor kBitFiguresColor(40, 80, 170);

// Inside the frame, away from its edges.
QRect Inner(double scale) {
    return ScaledRect({lab::kFrameLeft + kMargin, lab::kFrameTop + kMargin,
                       lab::kFrameRight - lab::kFrameLeft - 2 * kMargin,
                       lab::kFrameBottom - lab::kFrameTop - 2 * kMargin},
                      scale);
}

}  // namespace

PlotOverlay::PlotOverlay(QWidget* parent, double scale)
    : QWidget(parent), scale_(scale), font_(font()) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    font_.setPixelSize(std::max(1, ScaledPixels(kTextHeight, scale)));
    PlaceAt(*this, {0, 0, lab::kPlotAreaWidth, lab::kPlotAreaHeight}, scale);
}

void PlotOverlay::setCursors(std::optional<int> first, std::optional<int> second,
                             std::vector<ReadoutLine> readout) {
    if (!first) readout.clear();
    if (first == first_ && second == second_ && readout == readout_) return;
    first_ = first;
    second_ = second;
    readout_ = std::move(readout);
    readoutRect_ = placeReadout();
    readoutPicture_ = boxPicture(readoutRect_, readout_);
    update();
}

void PlotOverlay::setStrip(std::vector<ReadoutLine> lines, bool perBit) {
    if (lines == strip_ && perBit == perBit_) return;
    strip_ = std::move(lines);
    perBit_ = perBit;
    stripRect_ = placeStrip();
    bitStripRect_ = bitStripRect();
    bitStripPicture_ = pictureOf(bitStripRect_, [this](QPainter& p) { paintBitStrip(p); });
    stripPicture_ = boxPicture(stripRect_, boxedStripLines());
    update();
}

void PlotOverlay::setHover(std::vector<ReadoutLine> lines, QPoint pointer,
                           std::optional<QPoint> mark) {
    if (lines.empty() && hover_.empty()) return;
    hover_ = std::move(lines);
    pointer_ = pointer;
    mark_ = mark;
    hoverRect_ = placeHover();
    hoverPicture_ = boxPicture(hoverRect_, hover_);
    update();
}

void PlotOverlay::setSweepTime(std::vector<ReadoutLine> lines) {
    if (lines == sweepTime_) return;
    sweepTime_ = std::move(lines);
    sweepTimeRect_ = placeSweepTime();
    sweepTimePicture_ = boxPicture(sweepTimeRect_, sweepTime_);
    update();
}

QRect PlotOverlay::designToWidget(const QRect& design) const {
    return ScaledRect({design.left(), design.top(), design.width(), design.height()}, scale_);
}

QSize PlotOverlay::boxSize(const std::vector<ReadoutLine>& lines) const {
    const QFontMetrics metrics(font_);
    int width = 0;
    for (const ReadoutLine& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line.text));
    const int padding = std::max(2, ScaledPixels(kPadding, scale_));
    return {width + 2 * padding, metrics.height() * static_cast<int>(lines.size()) + 2 * padding};
}

// The lines of the strip that stand in its box: all of them, or those after the bits'.
std::vector<ReadoutLine> PlotOverlay::boxedStripLines() const {
    if (!perBit_) return strip_;
    if (strip_.size() <= kBitLines) return {};
    return {strip_.begin() + static_cast<std::ptrdiff_t>(kBitLines), strip_.end()};
}

QRect PlotOverlay::placeStrip() const {
    const std::vector<ReadoutLine> boxed = boxedStripLines();
    if (boxed.empty()) return {};
    return {Inner(scale_).topLeft(), boxSize(boxed)};
}

QRect PlotOverlay::placeReadout() const {
    if (readout_.empty()) return {};
    const QSize size = boxSize(readout_);
    const QRect inner = Inner(scale_);
    return {QPoint(inner.right() + 1 - size.width(), inner.top()), size};
}

QRect PlotOverlay::placeSweepTime() const {
    if (sweepTime_.empty()) return {};
    const QSize size = boxSize(sweepTime_);
    const QRect inner = Inner(scale_);
    return {QPoint(inner.center().x() - size.width() / 2, inner.bottom() + 1 - size.height()),
            size};
}

QRect PlotOverlay::placeHover() const {
    if (hover_.empty()) return {};
    const QSize size = boxSize(hover_);
    const QRect inner = Inner(scale_);
    const QPoint pointer(ScaledPixels(pointer_.x(), scale_), ScaledPixels(pointer_.y(), scale_));
    const int gap = ScaledPixels(kPointerGap, scale_);
    int left = pointer.x() + gap;
    if (left + size.width() > inner.right()) left = pointer.x() - gap - size.width();
    int top = pointer.y() + gap;
    if (top + size.height() > inner.bottom()) top = pointer.y() - gap - size.height();
    left = std::clamp(left, inner.left(), std::max(inner.left(), inner.right() + 1 - size.width()));
    top = std::clamp(top, inner.top(), std::max(inner.top(), inner.bottom() + 1 - size.height()));
    return {QPoint(left, top), size};
}

QPixmap PlotOverlay::pictureOf(const QRect& rect,
                               const std::function<void(QPainter&)>& paint) const {
    if (rect.isEmpty()) return {};
    const double ratio = devicePixelRatioF();
    QPixmap picture(rect.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(font_);
    painter.translate(-rect.topLeft());
    paint(painter);
    return picture;
}

QPixmap PlotOverlay::boxPicture(const QRect& box, const std::vector<ReadoutLine>& lines) const {
    return pictureOf(box, [&](QPainter& painter) { paintBox(painter, box, lines); });
}

void PlotOverlay::paintBox(QPainter& painter, const QRect& box,
                           const std::vector<ReadoutLine>& lines) const {
    if (box.isEmpty()) return;
    painter.setPen(kBoxEdge);
    painter.setBrush(kBoxFill);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const QFontMetrics metrics(font_);
    const int padding = std::max(2, ScaledPixels(kPadding, scale_));
    int baseline = box.top() + padding + metrics.ascent();
    for (const ReadoutLine& line : lines) {
        painter.setPen(line.color);
        painter.drawText(QPoint(box.left() + padding, baseline), line.text);
        baseline += metrics.height();
    }
}

void PlotOverlay::paintCursor(QPainter& painter, int x, const QColor& color,
                              const QString& name) const {
    const QRect line =
        designToWidget(QRect(x, lab::kFrameTop + 1, 1, lab::kFrameBottom - lab::kFrameTop - 2));
    painter.fillRect(QRect(line.left(), line.top(), std::max(1, line.width()), line.height()),
                     color);
    painter.setPen(color);
    const QFontMetrics metrics(font_);
    painter.drawText(
        QPoint(line.left() + std::max(2, line.width() + 1), line.bottom() - metrics.descent()),
        name);
}

void PlotOverlay::paintBitStrip(QPainter& painter) const {
    const QFontMetrics metrics(font_);
    const int right = Inner(scale_).right();
    const int padding = std::max(1, ScaledPixels(kPadding, scale_) / 2);
    for (std::size_t bit = 0; bit < strip_.size() && bit < kBitLines; ++bit) {
        const int foot =
            ScaledPixels(lab::BitBaseY(static_cast<int>(bit)) - kAboveBaseLine, scale_);
        const QString& text = strip_[bit].text;
        const int left = right - metrics.horizontalAdvance(text);
        // On a quiet ground: a fast bit's edges cross the band the figures sit in.
        painter.fillRect(QRect(left - padding, foot - metrics.ascent() - padding,
                               right - left + 2 * padding, metrics.ascent() + 2 * padding),
                         kBoxFill);
        painter.setPen(kBitFiguresColor);
        painter.drawText(QPoint(left, foot), text);
    }
}

QRect PlotOverlay::cursorRect(int x) const {
    const QRect line =
        designToWidget(QRect(x, lab::kFrameTop + 1, 1, lab::kFrameBottom - lab::kFrameTop - 2));
    // The line and its name beside it.
    return line.adjusted(0, 0, QFontMetrics(font_).horizontalAdvance(QStringLiteral("2")) + 4, 0);
}

QRect PlotOverlay::markRect() const {
    if (!mark_) return {};
    const int reach = ScaledPixels(kMarkRadius + 2, scale_);
    const QPoint centre(ScaledPixels(mark_->x(), scale_), ScaledPixels(mark_->y(), scale_));
    return {centre - QPoint(reach, reach), centre + QPoint(reach, reach)};
}

QRect PlotOverlay::bitStripRect() const {
    if (strip_.empty() || !perBit_) return {};
    const QRect inner = Inner(scale_);
    return {QPoint(inner.center().x(), inner.top()), inner.bottomRight()};
}

// What lies in `area`: while a sweep draws, the canvas below asks for small areas to be
// painted again, and mostly none of the overlay's parts lies in them.
bool PlotOverlay::paintsIn(const QRect& area) const {
    const QRect parts[] = {first_ ? cursorRect(*first_) : QRect(),
                           second_ ? cursorRect(*second_) : QRect(),
                           stripRect_,
                           bitStripRect_,
                           readoutRect_,
                           sweepTimeRect_,
                           hoverRect_,
                           markRect()};
    for (const QRect& part : parts)
        if (part.intersects(area)) return true;
    return false;
}

void PlotOverlay::paintEvent(QPaintEvent* event) {
    if (!paintsIn(event->rect())) return;
    QPainter painter(this);
    painter.setFont(font_);
    painter.setClipRect(designToWidget(QRect(lab::kFrameLeft + 1, lab::kFrameTop + 1,
                                             lab::kFrameRight - lab::kFrameLeft - 2,
                                             lab::kFrameBottom - lab::kFrameTop - 2)));
    if (first_) paintCursor(painter, *first_, kFirstCursorColor, QStringLiteral("1"));
    if (second_) paintCursor(painter, *second_, kSecondCursorColor, QStringLiteral("2"));
    painter.drawPixmap(bitStripRect_.topLeft(), bitStripPicture_);
    painter.drawPixmap(stripRect_.topLeft(), stripPicture_);
    painter.drawPixmap(readoutRect_.topLeft(), readoutPicture_);
    painter.drawPixmap(sweepTimeRect_.topLeft(), sweepTimePicture_);
    if (mark_) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kFirstCursorColor, std::max(1, ScaledPixels(1, scale_))));
        painter.setBrush(Qt::NoBrush);
        const int radius = ScaledPixels(kMarkRadius, scale_);
        painter.drawEllipse(QPoint(ScaledPixels(mark_->x(), scale_) + ScaledPixels(1, scale_) / 2,
                                   ScaledPixels(mark_->y(), scale_) + ScaledPixels(1, scale_) / 2),
                            radius, radius);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    painter.drawPixmap(hoverRect_.topLeft(), hoverPicture_);
}

}  // namespace ui
