#include "app/ui/plot_overlay.h"

#include <QFontMetrics>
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
    first_ = first;
    second_ = second;
    readout_ = first ? std::move(readout) : std::vector<ReadoutLine>{};
    update();
}

void PlotOverlay::setStrip(std::vector<ReadoutLine> lines, bool perBit) {
    strip_ = std::move(lines);
    perBit_ = perBit;
    update();
}

void PlotOverlay::setHover(std::vector<ReadoutLine> lines, QPoint pointer,
                           std::optional<QPoint> mark) {
    if (lines.empty() && hover_.empty()) return;
    hover_ = std::move(lines);
    pointer_ = pointer;
    mark_ = mark;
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

QRect PlotOverlay::stripRect() const {
    if (strip_.empty() || perBit_) return {};
    return {Inner(scale_).topLeft(), boxSize(strip_)};
}

QRect PlotOverlay::cursorReadoutRect() const {
    if (readout_.empty()) return {};
    const QSize size = boxSize(readout_);
    const QRect inner = Inner(scale_);
    return {QPoint(inner.right() + 1 - size.width(), inner.top()), size};
}

QRect PlotOverlay::hoverRect() const {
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
    const QRect line = designToWidget(
        QRect(x, lab::kFrameTop + 1, 1, lab::kFrameBottom - lab::kFrameTop - 2));
    painter.fillRect(QRect(line.left(), line.top(), std::max(1, line.width()), line.height()),
                     color);
    painter.setPen(color);
    const QFontMetrics metrics(font_);
    painter.drawText(QPoint(line.left() + std::max(2, line.width() + 1),
                            line.bottom() - metrics.descent()),
                     name);
}

void PlotOverlay::paintBitStrip(QPainter& painter) const {
    const QFontMetrics metrics(font_);
    const int right = Inner(scale_).right();
    painter.setPen(kBitFiguresColor);
    for (std::size_t bit = 0; bit < strip_.size() && bit < 8; ++bit) {
        const int foot = ScaledPixels(lab::BitBaseY(static_cast<int>(bit)) - kAboveBaseLine, scale_);
        const QString& text = strip_[bit].text;
        painter.drawText(QPoint(right - metrics.horizontalAdvance(text), foot), text);
    }
}

void PlotOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font_);
    painter.setClipRect(designToWidget(QRect(lab::kFrameLeft + 1, lab::kFrameTop + 1,
                                             lab::kFrameRight - lab::kFrameLeft - 2,
                                             lab::kFrameBottom - lab::kFrameTop - 2)));
    if (first_) paintCursor(painter, *first_, kFirstCursorColor, QStringLiteral("1"));
    if (second_) paintCursor(painter, *second_, kSecondCursorColor, QStringLiteral("2"));
    if (perBit_) {
        paintBitStrip(painter);
    } else {
        paintBox(painter, stripRect(), strip_);
    }
    paintBox(painter, cursorReadoutRect(), readout_);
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
    paintBox(painter, hoverRect(), hover_);
}

}  // namespace ui
