// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The value axis of a kept sweep as a view shows it: all of 0 to 255 (the fixed view the
// sweep draws in), or a stretch of it zoomed up to kMaxValueZoom times, for reading small
// signals. A zoomed view draws count v at y = 368 - 1.4 (v - low) zoom, `low` being the count
// at the plot's zero line (y = 368); the fixed view (zoom 1, low 0) is the live plot's
// mapping exactly. The bit traces stretch the same way about the same line. The grid stays
// where it is: the scale's labels say what its lines now stand for.

namespace lab {

inline constexpr double kMaxValueZoom = 25;

struct ValueView {
    double zoom = 1;
    double low = 0;  // the count at y = 368

    bool isFixed() const { return zoom == 1 && low == 0; }
    // The counts at the zero line and at the top of the value axis (y = 11).
    double lowCounts() const { return low; }
    double highCounts() const;
    friend bool operator==(const ValueView&, const ValueView&) = default;
};

// y in the view of what the fixed view draws at design y `fixedY`, not rounded.
double ViewYAt(const ValueView& view, double fixedY);
// y of a count in the view, not rounded.
double ViewValueYAt(const ValueView& view, double counts);
// y of a value on a trace, and of bit `bit` of `value` on its bit trace, rounded to a pixel:
// the live plot's ValueY and BitY in the fixed view.
int ViewValueY(const ValueView& view, int value);
int ViewBitY(const ValueView& view, int bit, int value);
// The count the view shows at design y `y` (not limited to 0 to 255).
double CountsAtViewY(const ValueView& view, double y);

// The view zoomed by `factor` with the count at panel y `pointerY` kept in place; the zoom
// stays within 1 and kMaxValueZoom and the stretch within 0 to 255.
ValueView ValuesZoomedAround(const ValueView& view, double factor, double pointerY);
// The view with the traces dragged `dy` pixels down, as far as 0 to 255 reach.
ValueView ValuesPannedBy(const ValueView& view, double dy);

}  // namespace lab
