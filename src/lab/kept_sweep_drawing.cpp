// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/kept_sweep_drawing.h"

#include <algorithm>

#include "lab/plot_geometry.h"
#include "lab/raster.h"
#include "lab/sweep_drawing.h"

namespace lab {
namespace {

struct IndexRange {
    int first;
    int last;
};

// The rows to draw: all in the fixed view; in a zoomed one those in the frame, widened by
// one row either side so that the traces run on to the frame's edges.
IndexRange RowsInView(const PlotModeTraits& modeRow, const PlotView& view, int rowCount) {
    if (view.timeFixed()) return {0, rowCount - 1};
    int first = 0;
    while (first < rowCount - 1 && ViewX(modeRow, view, first + 1) < kFrameLeft)
        ++first;
    int last = first;
    while (last < rowCount - 1 && ViewX(modeRow, view, last) < kFrameRight)
        ++last;
    return {first, last};
}

}  // namespace

void DrawKeptSweep(const SampleRecord& record, const PlotView& view, DrawingSurface& surface) {
    Raster(surface);
    const PlotModeTraits* modeRow = TraitsOfCaption(record.mode);
    if (modeRow == nullptr || record.rows.empty()) return;
    const PlotModeTraits viewed = ViewedModeRow(*modeRow, view);
    const std::unique_ptr<SweepDrawing> drawing = MakeSweepDrawing(viewed, surface, view.values);
    surface.setPenColor(kBlack);
    surface.setPenWidth(modeRow->penWidth);
    const IndexRange rows = RowsInView(*modeRow, view, static_cast<int>(record.rows.size()));
    drawing->resume(rows.first,
                    SampleOf(*modeRow, record.rows[static_cast<std::size_t>(rows.first)]));
    for (int index = rows.first + 1; index <= rows.last; ++index)
        drawing->next(index, SampleOf(*modeRow, record.rows[static_cast<std::size_t>(index)]));
    if (modeRow->colorsEachTrace) surface.setPenColor(kBlack);
}

}  // namespace lab
