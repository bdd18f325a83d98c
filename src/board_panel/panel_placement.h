#pragma once
// Where the front panel opens: to the right of the main window, on the main window's screen.
// Where it does not fit there, to the left; where neither fits, at the screen's right edge
// (over the main window's right part), never off the screen.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace board_panel {

// mainFrame: the main window with its frame; panel: the panel's size with its frame;
// screen: the screen's available area.
QPoint PanelPosition(const QRect& mainFrame, const QSize& panel, const QRect& screen);

}  // namespace board_panel
