// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/plot_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lab/plot_geometry.h"

namespace lab {
namespace {

// Pixels from the first to the last sample a full sweep draws in the fixed view.
double FullWidth(const PlotModeTraits& modeRow) {
    return (std::min(modeRow.samples, modeRow.drawnSamples) - 1) * modeRow.step;
}

int MaxShift(const PlotModeTraits& modeRow, double zoom) {
    const double width = FullWidth(modeRow);
    return std::max(0, RoundToPixel(width * zoom) - RoundToPixel(width));
}

PlotView Clamped(const PlotModeTraits& modeRow, PlotView view) {
    view.zoom = std::clamp(view.zoom, 1.0, kMaxZoom);
    view.shift = std::clamp(view.shift, 0, MaxShift(modeRow, view.zoom));
    return view;
}

double SquaredDistance(double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    return dx * dx + dy * dy;
}

int NearestXySample(const SampleRecord& record, double x, double y) {
    int nearest = -1;
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < record.rows.size(); ++i) {
        const SampleRow& row = record.rows[i];
        const double distance = SquaredDistance(XyX(row.traces[1]), ValueY(row.traces[0]), x, y);
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

// How far the pixels between two samples reach on either side of the one reckoned from the
// step: rounding moves a sample by at most half a pixel, less than a step.
constexpr int kSearchReach = 2;

// The sample of a sweep drawn nearest to x; of two drawn as near, the one whose place before
// rounding to a pixel lies nearer.
int NearestSweepSample(const PlotModeTraits& modeRow, const PlotView& view, int last, double x) {
    const PlotModeTraits viewed = ViewedModeRow(modeRow, view);
    const double position = (x - viewed.xOffset) / viewed.step;
    const auto guess = static_cast<int>(std::lround(position));
    int nearest = -1;
    double best = 0;
    for (int i = std::max(0, guess - kSearchReach); i <= std::min(last, guess + kSearchReach);
         ++i) {
        const double distance = std::abs(ViewX(modeRow, view, i) - x);
        const bool nearer =
            nearest < 0 || distance < best ||
            (distance == best && std::abs(i - position) < std::abs(nearest - position));
        if (nearer) {
            best = distance;
            nearest = i;
        }
    }
    return nearest < 0 ? std::clamp(guess, 0, last) : nearest;
}

// The sample whose level a bit trace draws through the pixel that holds x.
int SampleOfStep(const PlotModeTraits& modeRow, const PlotView& view, int last, double x) {
    const auto pixel = static_cast<int>(std::floor(x + 0.5));
    const PlotModeTraits viewed = ViewedModeRow(modeRow, view);
    int sample =
        std::clamp(static_cast<int>(std::floor((pixel - viewed.xOffset) / viewed.step)), 0, last);
    while (sample < last && ViewX(modeRow, view, sample + 1) <= pixel)
        ++sample;
    while (sample > 0 && ViewX(modeRow, view, sample) > pixel)
        --sample;
    return sample;
}

}  // namespace

bool CanZoom(const PlotModeTraits& modeRow) {
    return modeRow.style != TraceStyle::XyCurve;
}

bool CanZoomValues(const PlotModeTraits& modeRow) {
    return IsTimed(modeRow);
}

PlotModeTraits ViewedModeRow(const PlotModeTraits& modeRow, const PlotView& view) {
    PlotModeTraits viewed = modeRow;
    if (view.timeFixed()) return viewed;
    viewed.step = modeRow.step * view.zoom;
    viewed.xOffset = modeRow.xOffset - view.shift;
    return viewed;
}

int ViewX(const PlotModeTraits& modeRow, const PlotView& view, int index) {
    const PlotModeTraits viewed = ViewedModeRow(modeRow, view);
    return SweepX(index, viewed.step, viewed.xOffset);
}

PlotView ZoomedAround(const PlotModeTraits& modeRow, const PlotView& view, double factor,
                      int pointerX) {
    if (!CanZoom(modeRow)) return view;
    const double zoom = std::clamp(view.zoom * factor, 1.0, kMaxZoom);
    const double fromOffset = pointerX - modeRow.xOffset;
    const double unzoomed = (fromOffset + view.shift) / view.zoom;
    PlotView zoomed = view;
    zoomed.zoom = zoom;
    zoomed.shift = RoundToPixel(unzoomed * zoom - fromOffset);
    return Clamped(modeRow, zoomed);
}

PlotView PannedBy(const PlotModeTraits& modeRow, const PlotView& view, int dx) {
    if (!CanZoom(modeRow)) return view;
    PlotView panned = view;
    panned.shift = view.shift - dx;
    return Clamped(modeRow, panned);
}

int NearestSample(const SampleRecord& record, const PlotModeTraits& modeRow, const PlotView& view,
                  double x, double y) {
    if (record.rows.empty()) return -1;
    if (!CanZoom(modeRow)) return NearestXySample(record, x, y);
    const int last = static_cast<int>(record.rows.size()) - 1;
    if (modeRow.style == TraceStyle::BitSteps) return SampleOfStep(modeRow, view, last, x);
    return NearestSweepSample(modeRow, view, last, x);
}

}  // namespace lab
