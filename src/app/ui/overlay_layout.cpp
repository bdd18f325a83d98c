// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/overlay_layout.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace ui {
namespace {

bool Clashes(const QRect& box, const QRect& other, int gap) {
    return !other.isEmpty() && box.intersects(other.adjusted(-gap, -gap, gap, gap));
}

bool Free(const QRect& box, const std::vector<QRect>& others, int gap) {
    return std::none_of(others.begin(), others.end(),
                        [&](const QRect& other) { return Clashes(box, other, gap); });
}

// `box` moved down (or up) past every other box it meets, and past those it then meets.
// Each round leaves behind at least one box it will not meet again.
QRect MovedBelow(QRect box, const std::vector<QRect>& others, int gap) {
    for (std::size_t round = 0; round <= others.size(); ++round) {
        int lowest = INT_MIN;
        for (const QRect& other : others)
            if (Clashes(box, other, gap)) lowest = std::max(lowest, other.bottom());
        if (lowest == INT_MIN) break;
        box.moveTop(lowest + 1 + gap);
    }
    return box;
}

QRect MovedAbove(QRect box, const std::vector<QRect>& others, int gap) {
    for (std::size_t round = 0; round <= others.size(); ++round) {
        int highest = INT_MAX;
        for (const QRect& other : others)
            if (Clashes(box, other, gap)) highest = std::min(highest, other.top());
        if (highest == INT_MAX) break;
        box.moveBottom(highest - 1 - gap);
    }
    return box;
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

// Below the boxes of its corner placed before it, so that a corner reads in their order.
QRect InCorner(const OverlayRoom& room, const std::vector<QRect>& others, const OverlayBox& box,
               int top) {
    const QRect& area = room.area;
    const QPoint corner = box.place == OverlayPlace::TopLeft
                              ? QPoint(area.left(), top)
                              : QPoint(area.right() + 1 - box.size.width(), top);
    const QRect first = ClampedInto(area, QRect(corner, box.size));
    const QRect below = MovedBelow(first, others, room.gap);
    return area.contains(below) ? below : first;
}

QRect InMiddle(const OverlayRoom& room, const std::vector<QRect>& others, const OverlayBox& box) {
    const QRect first = ClampedInto(
        room.area, QRect(box.at - QPoint(box.size.width() / 2, box.size.height() / 2), box.size));
    if (Free(first, others, room.gap)) return first;
    const QRect below = MovedBelow(first, others, room.gap);
    const QRect above = MovedAbove(first, others, room.gap);
    const bool belowFits = room.area.contains(below);
    const bool aboveFits = room.area.contains(above);
    if (belowFits && (!aboveFits || Distance(below, first) <= Distance(above, first))) return below;
    return aboveFits ? above : first;
}

// Right of the pointer and below it where that fits, else left of it or above it; then the
// other sides; then those sides moved up or down off what lies there, the nearest first.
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

    // The pointer's own spot stays free: the label is read beside it.
    const QRect spot(pointer - QPoint(gap - 1, gap - 1), QSize(2 * gap - 1, 2 * gap - 1));
    const auto fits = [&](const QRect& place) {
        return area.contains(place) && Free(place, others, room.gap) && !place.intersects(spot);
    };
    if (!box.keepClear.isEmpty()) others.push_back(box.keepClear);
    for (const QRect& side : sides)
        if (fits(side)) return side;
    others.push_back(spot);
    std::vector<QRect> moved;
    for (const QRect& side : sides) {
        moved.push_back(MovedBelow(side, others, room.gap));
        moved.push_back(MovedAbove(side, others, room.gap));
    }
    const QRect* nearest = nullptr;
    for (const QRect& place : moved) {
        if (!fits(place)) continue;
        if (nearest == nullptr ||
            Distance(place, sides.front()) < Distance(*nearest, sides.front()))
            nearest = &place;
    }
    return nearest != nullptr ? *nearest : sides.front();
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
