// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours that can be read: the contrast of two colours as WCAG 2 measures it (1 to 21), and
// a colour moved just far enough towards black or white to stand a given contrast against
// its background, so a dimmed text (a disabled button's, a row label's) keeps its look and
// stays legible (4.5:1 for text).

#include <QColor>
#include <QPalette>

namespace board_panel {

inline constexpr double kTextContrast = 4.5;

double ContrastRatio(const QColor& a, const QColor& b);

// `colour` (drawn over `background`, when it is see-through) when it stands `ratio` against
// `background`; else the nearest colour between it and black (on a light background) or
// white (on a dark one) that does. The result is opaque.
QColor ReadableOn(const QColor& colour, const QColor& background, double ratio = kTextContrast);

// The disabled texts of `palette` (window, button and field texts) made readable on their
// backgrounds.
void MakeDisabledTextReadable(QPalette& palette);

}  // namespace board_panel
