// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A kept sweep drawn again: a fresh grid, then the samples as the sweep drew them (same pen,
// same trace style, same calls), in a plot view. In the fixed view the calls are exactly
// those of the live sweep, so the drawing matches it pixel for pixel. In a zoomed view only
// the samples in the frame and one either side of it are drawn; what reaches beyond the
// frame, along either axis, is the surface's to cut off.

#include "lab/drawing_surface.h"
#include "lab/last_cycle.h"
#include "lab/plot_view.h"

namespace lab {

// Draws `record` in `view`; a record of no known mode draws the grid alone.
void DrawKeptSweep(const SampleRecord& record, const PlotView& view, DrawingSurface& surface);

}  // namespace lab
