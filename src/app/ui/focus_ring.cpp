// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/focus_ring.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ui {

// Outlines an area with an unfilled rectangle whose line lies wholly within it.
void DrawFocusRing(QPainter& painter, const QRectF& area, double scale) {
    const double width = std::max(1.0, std::round(2 * scale));
    painter.setPen(QPen(kFocusRingColor, width));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path moves in by half the width to keep the ring
    // inside.
    painter.drawRect(area.adjusted(width / 2, width / 2, -width / 2, -width / 2));
}

}  // namespace ui
