// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/value_view.h"

#include <algorithm>

#include "lab/plot_geometry.h"
#include "lab/value_scale.h"

namespace lab {
namespace {

// Maps counts and fixed-view heights into a zoomed stretch of the value axis and back, and builds
// zoomed or dragged views. Both builders end in Clamped, which bounds the zoom first because the
// highest allowed low depends on it: at zoom 5 that is 255 - 51 = 204.
ValueView Clamped(ValueView view) {
    view.zoom = std::clamp(view.zoom, 1.0, kMaxValueZoom);
    view.low = std::clamp(view.low, 0.0, kMaxCount - kMaxCount / view.zoom);
    // The full stretch is the fixed view itself, not a near copy of it.
    if (view.zoom == 1) view.low = 0;
    return view;
}

}  // namespace

double ValueView::highCounts() const {
    return low + kMaxCount / zoom;
}

double ViewYAt(const ValueView& view, double fixedY) {
    if (view.isFixed()) return fixedY;
    // With zoom 2 and low 50, count 60 has fixed y 284 and lands at 368 - (84 - 70) * 2 = 340.
    return kValueBaseY - (kValueBaseY - fixedY - kValueScale * view.low) * view.zoom;
}

double ViewValueYAt(const ValueView& view, double counts) {
    return ViewYAt(view, ValueYAt(counts));
}

int ViewValueY(const ValueView& view, int value) {
    if (view.isFixed()) return ValueY(value);
    return RoundToPixel(ViewValueYAt(view, value));
}

int ViewBitY(const ValueView& view, int bit, int value) {
    if (view.isFixed()) return BitY(bit, value);
    return RoundToPixel(ViewYAt(view, BitY(bit, value)));
}

double CountsAtViewY(const ValueView& view, double y) {
    return view.low + (kValueBaseY - y) / (kValueScale * view.zoom);
}

ValueView ValuesZoomedAround(const ValueView& view, double factor, double pointerY) {
    const double pointed = CountsAtViewY(view, pointerY);
    const double zoom = std::clamp(view.zoom * factor, 1.0, kMaxValueZoom);
    // Solved with the zoom already limited, so the pointed count keeps its place unless Clamped
    // has to move low.
    return Clamped({zoom, pointed - (kValueBaseY - pointerY) / (kValueScale * zoom)});
}

ValueView ValuesPannedBy(const ValueView& view, double dy) {
    return Clamped({view.zoom, view.low + dy / (kValueScale * view.zoom)});
}

}  // namespace lab
