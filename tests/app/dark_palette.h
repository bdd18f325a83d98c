// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dark desktop's palette, as dark themes give one (light text on dark windows and
// fields), and the readability of a text as a user sees it: the contrast between the
// pixels a widget shows.

#include <QImage>
#include <QPalette>
#include <QRect>

namespace testing_app {

QPalette DarkPalette();

// WCAG's contrast ratio of two colours: 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The ink's contrast in `area` of `picture`: the greatest contrast between the area's most
// frequent colour (its background) and any of its pixels (the text's strokes).
double InkContrast(const QImage& picture, const QRect& area);

}  // namespace testing_app
