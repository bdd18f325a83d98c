// Where the front panel opens beside the main window.

#include "board_panel/panel_placement.h"

#include <gtest/gtest.h>

namespace {

TEST(PanelPlacement, RightOfTheMainWindowWhereItFitsElseLeftElseAtTheScreensEdge) {
    struct Case {
        const char* name;
        QRect mainFrame;
        QSize panel;
        QRect screen;
        QPoint expected;
    };
    const Case cases[] = {
        {"room on the right", {100, 50, 800, 600}, {500, 700}, {0, 0, 1920, 1080}, {900, 50}},
        {"exactly fits", {0, 0, 1420, 600}, {500, 700}, {0, 0, 1920, 1080}, {1420, 0}},
        {"left instead", {900, 80, 800, 600}, {500, 700}, {0, 0, 1920, 1080}, {400, 80}},
        {"neither side", {200, 0, 1600, 900}, {500, 700}, {0, 0, 1920, 1080}, {1420, 0}},
        {"pushed up to fit", {0, 700, 800, 300}, {500, 700}, {0, 0, 1920, 1080}, {800, 380}},
        {"second screen", {2000, 100, 800, 600}, {500, 700}, {1920, 0, 2560, 1440}, {2800, 100}},
        {"panel larger than the screen", {0, 0, 800, 600}, {900, 1200}, {0, 0, 800, 600}, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board_panel::PanelPosition(c.mainFrame, c.panel, c.screen), c.expected) << c.name;
    }
}

}  // namespace
