// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/panel_placement.h"

#include <algorithm>

namespace board_panel {
namespace {

// Computes window positions from frame sizes and the screen's area; edges carry + 1 because
// QRect's right() and bottom() name the last pixel inside.
int Clamp(int value, int low, int high) {
    // A panel larger than the screen gives high < low, which std::clamp does not allow; low then
    // keeps its top left corner on the screen.
    return high < low ? low : std::clamp(value, low, high);
}

}  // namespace

bool FitsBeside(const QSize& mainFrame, const QSize& panel, const QRect& screen) {
    return mainFrame.width() + panel.width() <= screen.width() &&
           std::max(mainFrame.height(), panel.height()) <= screen.height();
}

PairPlacement PlaceBeside(const QRect& mainFrame, const QSize& panel, const QRect& screen) {
    const int screenEnd = screen.right() + 1;
    QPoint main = mainFrame.topLeft();
    int x = screenEnd - panel.width();
    if (mainFrame.right() + 1 + panel.width() <= screenEnd) {
        x = mainFrame.right() + 1;
    } else if (mainFrame.left() - panel.width() >= screen.left()) {
        x = mainFrame.left() - panel.width();
    } else if (FitsBeside(mainFrame.size(), panel, screen)) {
        // On a 1920 wide screen a 600 wide panel goes to x = 1320, and a 1200 wide main window
        // moves to 120.
        main.setX(x - mainFrame.width());
    }
    const int y = Clamp(mainFrame.top(), screen.top(), screen.bottom() + 1 - panel.height());
    return {main, {Clamp(x, screen.left(), screenEnd - panel.width()), y}};
}

}  // namespace board_panel
