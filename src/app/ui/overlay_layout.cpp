// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/overlay_layout.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <tuple>

namespace ui {
namespace {

bool Clashes(const QRect& box, const QRect& other, int gap) {
    return !other.isEmpty() && box.intersects(other.adjusted(-gap, -gap, gap, gap));
}

bool Free(const QRect& box, const std::vector<QRect>& others, int gap) {
    return std::none_of(others.begin(), others.end(),
                        [&](const QRect& other) { return Clashes(box, other, gap); });
}

// As far into `area` as it goes; a box larger than the area keeps to its top left.
QRect ClampedInto(const QRect& area, QRect box) {
    box.moveLeft(
        std::clamp(box.left(), area.left(), std::max(area.left(), area.right() + 1 - box.width())));
    box.moveTop(
        std::clamp(box.top(), area.top(), std::max(area.top(), area.bottom() + 1 - box.height())));
    return box;
}

int Distance(const QRect& from, const QRect& to) {
    return (from.topLeft() - to.topLeft()).manhattanLength();
}

// The free place for a box of `first`'s size nearest to `first` (ties: the higher, then the
// further left), among the places whose edges touch the area's, `first`'s or another box's
// (a box that cannot lie at its first place moves just off what is in the way); none above
// `top`. `first` itself when no place is free.
QRect NearestFree(const QRect& area, const std::vector<QRect>& others, int gap, const QRect& first,
                  int top, const QRect& spot = {}) {
    const auto fits = [&](const QRect& place) {
        return area.contains(place) && place.top() >= top && Free(place, others, gap) &&
               !place.intersects(spot);
    };
    if (fits(first)) return first;
    const int width = first.width();
    const int height = first.height();
    std::vector<int> lefts = {first.left(), area.left(), area.right() + 1 - width};
    std::vector<int> tops = {first.top(), top, area.bottom() + 1 - height};
    const auto addEdgesOf = [&](const QRect& other, int margin) {
        lefts.push_back(other.left() - margin - width);
        lefts.push_back(other.right() + 1 + margin);
        tops.push_back(other.top() - margin - height);
        tops.push_back(other.bottom() + 1 + margin);
    };
    for (const QRect& other : others)
        addEdgesOf(other, gap);
    if (!spot.isEmpty()) addEdgesOf(spot, 0);
    std::optional<QRect> nearest;
    for (const int y : tops) {
        for (const int x : lefts) {
            const QRect place(x, y, width, height);
            if (!fits(place)) continue;
            const auto key = [&](const QRect& r) {
                return std::tuple(Distance(r, first), r.top(), r.left());
            };
            if (!nearest || key(place) < key(*nearest)) nearest = place;
        }
    }
    return nearest.value_or(first);
}

// Below the boxes of its corner placed before it, so that a corner reads in their order.
QRect InCorner(const OverlayRoom& room, const std::vector<QRect>& others, const OverlayBox& box,
               int top) {
    const QRect& area = room.area;
    const QPoint corner = box.place == OverlayPlace::TopLeft
                              ? QPoint(area.left(), top)
                              : QPoint(area.right() + 1 - box.size.width(), top);
    return NearestFree(area, others, room.gap, ClampedInto(area, QRect(corner, box.size)), top);
}

QRect InMiddle(const OverlayRoom& room, const std::vector<QRect>& others, const OverlayBox& box) {
    const QRect first = ClampedInto(
        room.area, QRect(box.at - QPoint(box.size.width() / 2, box.size.height() / 2), box.size));
    return NearestFree(room.area, others, room.gap, first, room.area.top());
}

// Right of the pointer and below it where that fits, else left of it or above it; then the
// other sides; else the free place nearest to the first side. The pointer's own spot and
// the mark on its sample stay free: the label is read beside them.
QRect BesidePointer(const OverlayRoom& room, std::vector<QRect> others, const OverlayBox& box) {
    const QRect& area = room.area;
    const QPoint pointer = box.at;
    const int gap = room.pointerGap;
    const int width = box.size.width();
    const int height = box.size.height();
    const int right = pointer.x() + gap;
    const int left = pointer.x() - gap - width;
    const int below = pointer.y() + gap;
    const int above = pointer.y() - gap - height;
    const bool rightFirst = right + width <= area.right();
    const bool belowFirst = below + height <= area.bottom();
    const int xs[] = {rightFirst ? right : left, rightFirst ? left : right};
    const int ys[] = {belowFirst ? below : above, belowFirst ? above : below};
    std::vector<QRect> sides;
    for (const int y : ys)
        for (const int x : xs)
            sides.push_back(ClampedInto(area, QRect(x, y, width, height)));

    const QRect spot(pointer - QPoint(gap - 1, gap - 1), QSize(2 * gap - 1, 2 * gap - 1));
    if (!box.keepClear.isEmpty()) others.push_back(box.keepClear);
    for (const QRect& side : sides)
        if (area.contains(side) && Free(side, others, room.gap) && !side.intersects(spot))
            return side;
    return NearestFree(area, others, room.gap, sides.front(), area.top(), spot);
}

}  // namespace

std::vector<QRect> LayOutOverlays(const OverlayRoom& room, const std::vector<OverlayBox>& boxes) {
    std::vector<QRect> others = room.taken;
    std::vector<QRect> places;
    int leftTop = room.area.top();
    int rightTop = room.area.top();
    for (const OverlayBox& box : boxes) {
        QRect place;
        switch (box.place) {
            case OverlayPlace::TopLeft:
                place = InCorner(room, others, box, leftTop);
                leftTop = place.bottom() + 1 + room.gap;
                break;
            case OverlayPlace::TopRight:
                place = InCorner(room, others, box, rightTop);
                rightTop = place.bottom() + 1 + room.gap;
                break;
            case OverlayPlace::Centre:
                place = InMiddle(room, others, box);
                break;
            case OverlayPlace::BesidePointer:
                place = BesidePointer(room, others, box);
                break;
        }
        places.push_back(place);
        others.push_back(place);
    }
    return places;
}

}  // namespace ui
