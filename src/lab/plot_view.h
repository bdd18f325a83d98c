// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view of a kept sweep: the fixed view the sweep draws in, or a stretch of it zoomed
// along the time axis (up to 25 times) and panned. Values keep their scale of 0 to 255.
// A zoomed view draws sample i at x = R(i * step * zoom) + offset - shift, the mapping of the
// live plot with a longer step; in the fixed view (zoom 1, shift 0) that is the live plot's
// mapping exactly. "XY" has no time axis and is not zoomed. The timed modes' value axis
// zooms and pans too (lab/value_view.h).

#include "lab/last_cycle.h"
#include "lab/plot_modes.h"
#include "lab/value_view.h"

namespace lab {

inline constexpr double kMaxZoom = 25;

struct PlotView {
    double zoom = 1;
    int shift = 0;  // pixels of the zoomed sweep left of the frame
    ValueView values;

    bool timeFixed() const { return zoom == 1 && shift == 0; }
    bool isFixed() const { return timeFixed() && values.isFixed(); }
    friend bool operator==(const PlotView&, const PlotView&) = default;
};

bool CanZoom(const PlotModeTraits& modeRow);
// The modes that ask for each sample zoom their value axis too.
bool CanZoomValues(const PlotModeTraits& modeRow);

// The mode's row as the view draws it (its step and offset changed).
PlotModeTraits ViewedModeRow(const PlotModeTraits& modeRow, const PlotView& view);
// x of sample `index` in the view.
int ViewX(const PlotModeTraits& modeRow, const PlotView& view, int index);

// The view zoomed by `factor` with the point under panel x `pointerX` kept in place; the
// zoom stays within 1 and kMaxZoom and the sweep keeps filling the frame.
PlotView ZoomedAround(const PlotModeTraits& modeRow, const PlotView& view, double factor,
                      int pointerX);
// The view with the sweep dragged `dx` pixels to the right, as far as the sweep reaches.
PlotView PannedBy(const PlotModeTraits& modeRow, const PlotView& view, int dx);

// The sample of `record` drawn under the panel point (x, y): in design pixels, whole numbers
// at a pixel's centre, fractions where the screen's pixel under the pointer lies between
// them. Along x for the modes with a time axis: the sample drawn nearest (a sweep's samples
// are drawn at the pixel centres their x names); for the bit traces the one whose level runs
// through x (sample i from its x up to the pixel before sample i + 1); in the plane for "XY".
// -1 when the record is empty.
int NearestSample(const SampleRecord& record, const PlotModeTraits& modeRow, const PlotView& view,
                  double x, double y);

}  // namespace lab
