// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/raster.h"

#include "lab/plot_geometry.h"

namespace lab {

// Fills the frame with white, which covers the traces of the sweep before, then draws the grid on
// top; the grid lines stay inside the frame's edges, so its black border is kept.
void Raster(DrawingSurface& surface) {
    surface.setPenWidth(1);
    surface.setFillColor(kWhite);
    surface.setPenColor(kBlack);
    surface.rectangle(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom);
    surface.setPenColor(kGreen);
    for (int n = 1; n <= kGridLines; ++n) {
        const int x = kGridLeft + kGridColumnWidth * n;
        surface.moveTo(x, kFrameTop + 1);
        surface.lineTo(x, kFrameBottom - 1);
        const int y = kGridTop + kGridRowHeight * n;
        surface.moveTo(kGridLeft, y);
        surface.lineTo(kFrameRight - 1, y);
    }
}

}  // namespace lab
