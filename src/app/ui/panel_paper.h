// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lab panel's paper: white, as the lab panel and its "In/Out" box are drawn on a light
// desktop, and the palette's own window colour under a dark one, so that the texts the
// palette gives the controls stay readable on it. The plot, the pin pictures and the LEDs
// are instruments and keep their fixed colours; they are not paper.
//
// A widget given the paper follows the desktop: when the application's palette changes
// (a desktop switched to dark, a palette set by a test), it takes the new paper at once.

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace ui {

// True for a palette whose windows are dark (light text on them).
bool IsDarkPalette(const QPalette& palette);
// White on a light palette; the palette's window colour on a dark one.
QColor PaperColour(const QPalette& palette);
// A quiet text on the paper: a fixed grey on white, a dimmed window text on a dark palette.
QColor QuietTextColour(const QPalette& palette);

// Gives `widget` the paper as its background, now and after every change of the
// application's palette.
void UsePanelPaper(QWidget& widget);

}  // namespace ui
