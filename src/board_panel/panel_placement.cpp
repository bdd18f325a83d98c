#include "board_panel/panel_placement.h"

#include <algorithm>

namespace board_panel {
namespace {

int Clamp(int value, int low, int high) {
    return high < low ? low : std::clamp(value, low, high);
}

}  // namespace

QPoint PanelPosition(const QRect& mainFrame, const QSize& panel, const QRect& screen) {
    const int right = mainFrame.right() + 1;
    const int left = mainFrame.left() - panel.width();
    int x = screen.right() + 1 - panel.width();
    if (right + panel.width() <= screen.right() + 1) {
        x = right;
    } else if (left >= screen.left()) {
        x = left;
    }
    const int y = Clamp(mainFrame.top(), screen.top(), screen.bottom() + 1 - panel.height());
    return {Clamp(x, screen.left(), screen.right() + 1 - panel.width()), y};
}

}  // namespace board_panel
