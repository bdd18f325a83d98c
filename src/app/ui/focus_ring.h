// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ring that shows which drawn area (the plot, a help picture) has the keyboard focus:
// 2 design pixels wide, in a blue that stands 6:1 against the white panel.

#include <QColor>
#include <QRectF>

class QPainter;

namespace ui {

inline const QColor kFocusRingColor{29, 95, 180};

// Draws the ring inside `area` (real pixels) at the window's design `scale`.
void DrawFocusRing(QPainter& painter, const QRectF& area, double scale);

}  // namespace ui
