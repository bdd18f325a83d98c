// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Raster: the plot area's white frame and green grid, drawn at the start of every plot cycle
// and when the lab panel is shown. Leaves the pen green and 1 pixel wide.

#include "lab/drawing_surface.h"

namespace lab {

// Pen width 1, fill white, pen black, the frame from (10,10) up to (892,370); then pen green
// and for n = 1 to 9 the vertical line from (12 + 88n, 11) to (12 + 88n, 369) and the
// horizontal line from (12, 11 + 36n) to (891, 11 + 36n).
void Raster(DrawingSurface& surface);

}  // namespace lab
