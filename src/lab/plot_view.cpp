// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/plot_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lab/plot_geometry.h"

namespace lab {
namespace {

// Pixels from the first to the last sample a full sweep draws in the fixed view.
double FullWidth(const PlotModeSpec& modeRow) {
    // The last drawn sample has the index count - 1: "Plotter" draws 250 of its 256 samples, so
    // its width is 249 steps.
    return (std::min(modeRow.samples, modeRow.drawnSamples) - 1) * modeRow.step;
}

// At the largest shift the last sample of a full sweep lands where the fixed view has it: a width
// of 800 at zoom 2 allows a shift of 800, and 1600 - 800 is 800 again.
int MaxShift(const PlotModeSpec& modeRow, double zoom) {
    const double width = FullWidth(modeRow);
    return std::max(0, RoundToPixel(width * zoom) - RoundToPixel(width));
}

PlotView Clamped(const PlotModeSpec& modeRow, PlotView view) {
    // The zoom is limited first because the range of the shift depends on it. At zoom 1 that range
    // is just 0, so zooming fully out restores the fixed view.
    view.zoom = std::clamp(view.zoom, 1.0, kMaxZoom);
    view.shift = std::clamp(view.shift, 0, MaxShift(modeRow, view.zoom));
    return view;
}

long long SquaredDistance(int x0, int y0, int x1, int y1) {
    const long long dx = x1 - x0;
    const long long dy = y1 - y0;
    return dx * dx + dy * dy;
}

int NearestXySample(const SampleRecord& record, int x, int y) {
    int nearest = -1;
    long long best = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < record.rows.size(); ++i) {
        const SampleRow& row = record.rows[i];
        const long long distance = SquaredDistance(XyX(row.traces[1]), ValueY(row.traces[0]), x, y);
        // The strict comparison keeps the earliest sample when several lie equally near.
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

}  // namespace

bool CanZoom(const PlotModeSpec& modeRow) {
    return modeRow.style != TraceStyle::XyCurve;
}

PlotModeSpec ViewedModeRow(const PlotModeSpec& modeRow, const PlotView& view) {
    PlotModeSpec viewed = modeRow;
    if (view.isFixed()) return viewed;
    viewed.step = modeRow.step * view.zoom;
    viewed.xOffset = modeRow.xOffset - view.shift;
    return viewed;
}

int ViewX(const PlotModeSpec& modeRow, const PlotView& view, int index) {
    const PlotModeSpec viewed = ViewedModeRow(modeRow, view);
    return SweepX(index, viewed.step, viewed.xOffset);
}

PlotView ZoomedAround(const PlotModeSpec& modeRow, const PlotView& view, double factor,
                      int pointerX) {
    if (!CanZoom(modeRow)) return view;
    // The zoom is limited before the shift is worked out from it; otherwise the point under the
    // pointer would drift once the limit is reached.
    const double zoom = std::clamp(view.zoom * factor, 1.0, kMaxZoom);
    const double fromOffset = pointerX - modeRow.xOffset;
    // The pointer's place in the unzoomed sweep. With zoom 1, shift 0, a pointer 100 pixels from
    // the offset and factor 2, it is 100; the new shift is 200 - 100 = 100, which puts the point
    // back at 100.
    const double unzoomed = (fromOffset + view.shift) / view.zoom;
    return Clamped(modeRow, {zoom, RoundToPixel(unzoomed * zoom - fromOffset)});
}

PlotView PannedBy(const PlotModeSpec& modeRow, const PlotView& view, int dx) {
    if (!CanZoom(modeRow)) return view;
    // Dragging right brings earlier samples into view, so fewer pixels lie left of the frame and
    // the shift shrinks.
    return Clamped(modeRow, {view.zoom, view.shift - dx});
}

int NearestSample(const SampleRecord& record, const PlotModeSpec& modeRow, const PlotView& view,
                  int x, int y) {
    // An empty record must leave here, since the clamp below would get the upper bound -1 under
    // its lower bound 0, which std::clamp does not allow.
    if (record.rows.empty()) return -1;
    if (!CanZoom(modeRow)) return NearestXySample(record, x, y);
    const PlotModeSpec viewed = ViewedModeRow(modeRow, view);
    // Undoes the mapping of ViewX: with step 3 and offset 12, x = 22 gives 3.33 and so sample 3.
    const double position = (x - viewed.xOffset) / viewed.step;
    const int last = static_cast<int>(record.rows.size()) - 1;
    return std::clamp(static_cast<int>(std::lround(position)), 0, last);
}

}  // namespace lab
