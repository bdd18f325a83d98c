// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the front panel opens: to the right of the main window, on the main window's screen.
// Where it does not fit there, to the left. Where neither fits but the two fit side by side,
// the main window moves over just far enough to make room on its right. Where they cannot
// fit side by side at all, the panel goes to the screen's right edge (over the main window's
// right part), never off the screen. A panel that does not fit beside the main window at its
// usual size is first laid out compactly (BoardPanelWindow::setCompact).

#include <QPoint>
#include <QRect>
#include <QSize>

namespace board_panel {

// Where the two windows' frames go.
struct PairPlacement {
    QPoint mainWindow;
    QPoint panel;
};

// mainFrame: the main window with its frame; panel: the panel's size with its frame;
// screen: the screen's available area.
PairPlacement PlaceBeside(const QRect& mainFrame, const QSize& panel, const QRect& screen);

// True when a panel of this size (with its frame) fits beside the main window on the screen,
// side by side and wholly on it.
bool FitsBeside(const QSize& mainFrame, const QSize& panel, const QRect& screen);

}  // namespace board_panel
