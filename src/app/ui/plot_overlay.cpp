// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/plot_overlay.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "app/ui/geometry.h"
#include "lab/plot_geometry.h"

namespace ui {
namespace {

// Design pixels: the readouts' text height, their padding, their distance from the frame,
// from the pointer and from each other, and how far a bit's figures sit above its base line.
constexpr int kTextHeight = 11;
constexpr int kPadding = 3;
constexpr int kMargin = 4;
constexpr int kPointerGap = 14;
constexpr int kBoxGap = 3;
constexpr int kAboveBaseLine = 3;
constexpr int kMarkRadius = 3;
// The lines of a bit mode's strip that stand at the bits' traces, bit 0 first.
constexpr std::size_t kBitLines = 8;

// Apart from the traces' black, red and green and the grid's green.
const QColor kFirstCursorColor(220, 110, 0);
const QColor kSecondCursorColor(150, 40, 200);
// Slightly transparent, so that a trace behind a box still shows faintly.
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

// The overlay covers the whole plot area, so mouse events must pass through it to the widgets
// below. The font's pixel size is held at 1 or more because Qt rejects a size of zero.
PlotOverlay::PlotOverlay(QWidget* parent, double scale)
    : QWidget(parent), scale_(scale), font_(font()) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    font_.setPixelSize(std::max(1, ScaledPixels(kTextHeight, scale)));
    PlaceAt(*this, {0, 0, lab::kPlotAreaWidth, lab::kPlotAreaHeight}, scale);
}

// Without a first cursor the readout is dropped before the comparison, so a caller that keeps
// passing lines then causes no new layout. Unchanged input returns early, which saves rebuilding
// the picture and repainting.
void PlotOverlay::setCursors(std::optional<int> first, std::optional<int> second,
                             std::vector<ReadoutLine> readout) {
    if (!first) readout.clear();
    if (first == first_ && second == second_ && readout == readout_) return;
    first_ = first;
    second_ = second;
    readout_ = std::move(readout);
    readoutPicture_ = boxPicture(readout_);
    layOut();
}

void PlotOverlay::setStrip(std::vector<ReadoutLine> lines, bool perBit) {
    if (lines == strip_ && perBit == perBit_) return;
    strip_ = std::move(lines);
    perBit_ = perBit;
    // Order matters: bitStripRect() reads the strip_ and perBit_ just set, and the picture is
    // painted for the rectangle it gives. This rectangle is fixed by the frame, so layOut() does
    // not reset it as it does the boxes' rectangles.
    bitStripRect_ = bitStripRect();
    bitStripPicture_ = pictureOf(bitStripRect_, [this](QPainter& p) { paintBitStrip(p); });
    stripPicture_ = boxPicture(boxedStripLines());
    layOut();
}

void PlotOverlay::setSweepTime(std::vector<ReadoutLine> lines) {
    if (lines == sweepTime_) return;
    sweepTime_ = std::move(lines);
    sweepTimePicture_ = boxPicture(sweepTime_);
    layOut();
}

void PlotOverlay::setHover(std::vector<ReadoutLine> lines, QPoint pointer,
                           std::optional<QPoint> mark) {
    // Only the step from no label to no label is skipped. Any other call lays out again, since the
    // pointer or the mark may have moved under the same text.
    if (lines.empty() && hover_.empty()) return;
    hover_ = std::move(lines);
    pointer_ = pointer;
    mark_ = mark;
    hoverPicture_ = boxPicture(hover_);
    layOut();
}

// Keeps a bare pointer, so the label must exist as long as layouts can run. It must also share the
// overlay's parent, because layOut() moves it to a place offset by the overlay's own pos().
void PlotOverlay::addLabel(QWidget& label, OverlayPlace place) {
    labels_.push_back({&label, place});
    label.installEventFilter(this);
    layOut();
}

// `areas` is called again at each layout while the owner is not hidden, so it can give different
// rectangles over time. They are in the owner's coordinates, and the owner must share the
// overlay's parent for the offset in takenAreas() to hold.
void PlotOverlay::addFixedParts(QWidget& owner, std::function<std::vector<QRect>()> areas) {
    fixedParts_.push_back({&owner, std::move(areas)});
    owner.installEventFilter(this);
    layOut();
}

// A label shown, hidden or of a new size, or fixed parts shown or hidden: every box finds
// its place again.
bool PlotOverlay::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Move events are left out on purpose of the layout: layOut() itself moves the labels, and
    // their new position changes nothing it has to work out.
    if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Resize) {
        const bool ours =
            std::any_of(labels_.begin(), labels_.end(),
                        [&](const Label& label) { return label.widget == watched; }) ||
            std::any_of(fixedParts_.begin(), fixedParts_.end(),
                        [&](const FixedParts& parts) { return parts.owner == watched; });
        if (ours) layOut();
    }
    return QWidget::eventFilter(watched, event);
}

// The areas handed to the layout as occupied: the bits' figures, the cursors' names and the fixed
// parts, all in the overlay's own coordinates.
std::vector<QRect> PlotOverlay::takenAreas() const {
    std::vector<QRect> taken = bitFigureRects();
    for (const std::optional<int>& cursor : {first_, second_})
        if (cursor) taken.push_back(cursorNameRect(*cursor));
    for (const FixedParts& parts : fixedParts_) {
        // isHidden() tells whether the widget itself was hidden, not whether it is on screen, so
        // the layout is already right before the window is first shown.
        if (parts.owner->isHidden()) continue;
        // From the owner's to the overlay's coordinates: with the owner at (100, 20) and the
        // overlay at (0, 0), an area at (5, 5) is taken at (105, 25).
        const QPoint offset = parts.owner->pos() - pos();
        for (const QRect& area : parts.areas())
            taken.push_back(area.translated(offset));
    }
    return taken;
}

// The strip first, then the cursors' readout, then the labels in the order they came, each
// in its place, then the sweep's real time at the bottom of the frame, in its middle; the
// label under the pointer last, where room is left beside the pointer.
void PlotOverlay::layOut() {
    // Placing labels can send events to their widgets; a nested call returns here instead of
    // working on rectangles that are only half set.
    if (layingOut_) return;
    layingOut_ = true;
    const OverlayRoom room{.area = Inner(scale_),
                           .taken = takenAreas(),
                           .gap = std::max(1, ScaledPixels(kBoxGap, scale_)),
                           .pointerGap = ScaledPixels(kPointerGap, scale_)};
    // The two vectors run in step: each box pushed needs its placeAt entry pushed with it, because
    // the places are handed out by index at the end.
    std::vector<OverlayBox> boxes;
    std::vector<std::function<void(const QRect&)>> placeAt;
    // Reset first, so that a part without lines keeps a null rectangle, which paintsIn() never
    // finds in an area.
    stripRect_ = {};
    readoutRect_ = {};
    hoverRect_ = {};
    sweepTimeRect_ = {};
    if (const std::vector<ReadoutLine> boxed = boxedStripLines(); !boxed.empty()) {
        boxes.push_back({OverlayPlace::TopLeft, boxSize(boxed), {}, {}});
        placeAt.emplace_back([this](const QRect& place) { stripRect_ = place; });
    }
    if (!readout_.empty()) {
        boxes.push_back({OverlayPlace::TopRight, boxSize(readout_), {}, {}});
        placeAt.emplace_back([this](const QRect& place) { readoutRect_ = place; });
    }
    const QPoint middle(ScaledPixels((lab::kFrameLeft + lab::kFrameRight) / 2, scale_),
                        ScaledPixels((lab::kFrameTop + lab::kFrameBottom) / 2, scale_));
    for (const Label& label : labels_) {
        if (label.widget->isHidden()) continue;
        boxes.push_back({label.place, label.widget->size(), middle, {}});
        QWidget* widget = label.widget;
        placeAt.emplace_back(
            [this, widget](const QRect& place) { widget->move(place.topLeft() + pos()); });
    }
    if (!sweepTime_.empty()) {
        const QSize size = boxSize(sweepTime_);
        const QRect inner = Inner(scale_);
        // The centre is set half a box above the inner area's lower edge. If that area ends at row
        // 299 and the box is 20 high, the centre is at 290 and the box covers rows 280 to 299.
        boxes.push_back({OverlayPlace::Centre, size,
                         QPoint(inner.center().x(), inner.bottom() + 1 - size.height() / 2), {}});
        placeAt.emplace_back([this](const QRect& place) { sweepTimeRect_ = place; });
    }
    if (!hover_.empty()) {
        boxes.push_back(
            {.place = OverlayPlace::BesidePointer,
             .size = boxSize(hover_),
             .at = QPoint(ScaledPixels(pointer_.x(), scale_), ScaledPixels(pointer_.y(), scale_)),
             .keepClear = markRect()});
        placeAt.emplace_back([this](const QRect& place) { hoverRect_ = place; });
    }
    const std::vector<QRect> places = LayOutOverlays(room, boxes);
    for (std::size_t i = 0; i < places.size(); ++i)
        placeAt[i](places[i]);
    layingOut_ = false;
    // Repaints even when no box moved, since a setter may have changed a picture of the same size.
    update();
}

QRect PlotOverlay::designToWidget(const QRect& design) const {
    return ScaledRect({design.left(), design.top(), design.width(), design.height()}, scale_);
}

// As wide as the longest line and as high as all lines, plus padding on both sides: two lines of
// height 14, the longer 60 wide, with padding 3 give 66 x 34. No lines give an invalid size, from
// which boxPicture() makes a null pixmap. The padding must be worked out as in paintBox(), or the
// text no longer fits its box.
QSize PlotOverlay::boxSize(const std::vector<ReadoutLine>& lines) const {
    if (lines.empty()) return {};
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

// Paints once into a pixmap, so that paintEvent() only has to copy it. The pixmap has real pixels:
// a 100 x 20 rectangle at a ratio of 1.5 gets 150 x 30 and is still drawn 100 x 20 in size.
QPixmap PlotOverlay::pictureOf(const QRect& rect,
                               const std::function<void(QPainter&)>& paint) const {
    if (rect.isEmpty()) return {};
    const double ratio = devicePixelRatioF();
    QPixmap picture(rect.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined, so it has to be cleared before anything is painted on
    // part of it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(font_);
    // Moves the rectangle's corner to the pixmap's origin, so `paint` can use the same coordinates
    // as on the widget.
    painter.translate(-rect.topLeft());
    paint(painter);
    return picture;
}

QPixmap PlotOverlay::boxPicture(const std::vector<ReadoutLine>& lines) const {
    const QRect box(QPoint(0, 0), boxSize(lines));
    return pictureOf(box, [&](QPainter& painter) { paintBox(painter, box, lines); });
}

void PlotOverlay::paintBox(QPainter& painter, const QRect& box,
                           const std::vector<ReadoutLine>& lines) const {
    if (box.isEmpty()) return;
    painter.setPen(kBoxEdge);
    painter.setBrush(kBoxFill);
    // drawRect() with a one-pixel pen reaches one pixel further right and down than its rectangle;
    // without the -1 those edges would fall outside the picture.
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

// `x` is a design column. The line runs from just inside the frame's top edge to just inside its
// bottom edge.
void PlotOverlay::paintCursor(QPainter& painter, int x, const QColor& color,
                              const QString& name) const {
    const QRect line =
        designToWidget(QRect(x, lab::kFrameTop + 1, 1, lab::kFrameBottom - lab::kFrameTop - 2));
    // At least one pixel wide, so that the cursor cannot vanish at a small scale.
    painter.fillRect(QRect(line.left(), line.top(), std::max(1, line.width()), line.height()),
                     color);
    painter.setPen(color);
    const QFontMetrics metrics(font_);
    // The name's offset from the line is repeated in cursorNameRect(), which keeps the boxes off
    // it; the two must change together.
    painter.drawText(
        QPoint(line.left() + std::max(2, line.width() + 1), line.bottom() - metrics.descent()),
        name);
}

// Each bit's figures at the right end of its trace, just above its base line.
std::vector<QRect> PlotOverlay::bitFigureRects() const {
    std::vector<QRect> figures;
    if (!perBit_) return figures;
    const QFontMetrics metrics(font_);
    const int right = Inner(scale_).right();
    const int padding = std::max(1, ScaledPixels(kPadding, scale_) / 2);
    for (std::size_t bit = 0; bit < strip_.size() && bit < kBitLines; ++bit) {
        const int foot =
            ScaledPixels(lab::BitBaseY(static_cast<int>(bit)) - kAboveBaseLine, scale_);
        // Right-aligned, with the padding added around the text. With right 400, text width 30,
        // ascent 10, padding 1 and foot 100, the rectangle starts at (369, 89) and is 32 x 12.
        const int left = right - metrics.horizontalAdvance(strip_[bit].text);
        figures.emplace_back(left - padding, foot - metrics.ascent() - padding,
                             right - left + 2 * padding, metrics.ascent() + 2 * padding);
    }
    return figures;
}

void PlotOverlay::paintBitStrip(QPainter& painter) const {
    const QFontMetrics metrics(font_);
    // Must equal the padding in bitFigureRects(): adding it and the ascent to the rectangle's top
    // brings the text back to its base line, 89 + 1 + 10 = 100 in the example there.
    const int padding = std::max(1, ScaledPixels(kPadding, scale_) / 2);
    const std::vector<QRect> figures = bitFigureRects();
    for (std::size_t bit = 0; bit < figures.size(); ++bit) {
        // On a quiet ground: a fast bit's edges cross the band the figures sit in.
        painter.fillRect(figures[bit], kBoxFill);
        painter.setPen(kBitFiguresColor);
        painter.drawText(
            QPoint(figures[bit].left() + padding, figures[bit].top() + padding + metrics.ascent()),
            strip_[bit].text);
    }
}

// Used to decide on repainting, so it may be larger than what is drawn: the extra 4 pixels cover
// the gap between line and name.
QRect PlotOverlay::cursorRect(int x) const {
    const QRect line =
        designToWidget(QRect(x, lab::kFrameTop + 1, 1, lab::kFrameBottom - lab::kFrameTop - 2));
    // The line and its name beside it.
    return line.adjusted(0, 0, QFontMetrics(font_).horizontalAdvance(QStringLiteral("2")) + 4, 0);
}

QRect PlotOverlay::cursorNameRect(int x) const {
    const QRect line =
        designToWidget(QRect(x, lab::kFrameTop + 1, 1, lab::kFrameBottom - lab::kFrameTop - 2));
    const QFontMetrics metrics(font_);
    const int left = line.left() + std::max(2, line.width() + 1);
    return {left, line.bottom() + 1 - metrics.height(),
            metrics.horizontalAdvance(QStringLiteral("2")) + 1, metrics.height()};
}

QRect PlotOverlay::markRect() const {
    if (!mark_) return {};
    // Two design pixels beyond the radius leave room for the pen and for the half-pixel shift in
    // paintEvent(). Both corners belong to the rectangle, so a reach of 5 makes it 11 pixels wide
    // and high.
    const int reach = ScaledPixels(kMarkRadius + 2, scale_);
    const QPoint centre(ScaledPixels(mark_->x(), scale_), ScaledPixels(mark_->y(), scale_));
    return {centre - QPoint(reach, reach), centre + QPoint(reach, reach)};
}

QRect PlotOverlay::bitStripRect() const {
    if (strip_.empty() || !perBit_) return {};
    const QRect inner = Inner(scale_);
    // The right half of the inner area, full height. The figures are right-aligned in it, and
    // whatever reached left of its middle would be cut off in the picture.
    return {QPoint(inner.center().x(), inner.top()), inner.bottomRight()};
}

// What lies in `area`: while a sweep draws, the canvas below asks for small areas to be
// painted again, and mostly none of the overlay's parts lies in them.
bool PlotOverlay::paintsIn(const QRect& area) const {
    // Has to name each part that paintEvent() draws; one missing here would stay unpainted when a
    // small area around it is redrawn.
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
    // Clips to the inside of the frame, so that no part paints over its outline.
    painter.setClipRect(designToWidget(QRect(lab::kFrameLeft + 1, lab::kFrameTop + 1,
                                             lab::kFrameRight - lab::kFrameLeft - 2,
                                             lab::kFrameBottom - lab::kFrameTop - 2)));
    // Later parts cover earlier ones: the cursors lie under the boxes, and the pointer's label is
    // drawn last, on top. A part without lines has a null pixmap, which draws nothing.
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
        // Half a scaled design pixel is added to centre the ring on the marked pixel, not on its
        // corner: where one design pixel scales to 2, the shift is 1.
        painter.drawEllipse(QPoint(ScaledPixels(mark_->x(), scale_) + ScaledPixels(1, scale_) / 2,
                                   ScaledPixels(mark_->y(), scale_) + ScaledPixels(1, scale_) / 2),
                            radius, radius);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    painter.drawPixmap(hoverRect_.topLeft(), hoverPicture_);
}

}  // namespace ui
