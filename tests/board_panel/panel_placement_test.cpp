// SPDX-License-Identifier: GPL-3.0-or-later
// Where the front panel opens beside the main window, and where the main window goes to make
// room for it.

#include "board_panel/panel_placement.h"

#include <gtest/gtest.h>

namespace {

// Checks the placement of a panel and a main window as pure rectangle arithmetic, with no window
// opened. The table gives the frame, panel size and screen with the two corners expected; the loop
// then tests what holds for pairs that fit. The second test checks the limits of FitsBeside, the
// function that decides which table rows get those further checks.
TEST(PanelPlacement, RightOfTheMainWindowElseLeftElseThePairMovesElseAtTheScreensEdge) {
    struct Case {
        const char* name;
        QRect mainFrame;
        QSize panel;
        QRect screen;
        QPoint panelAt;
        QPoint mainAt;
    };
    const QRect fullHd(0, 0, 1920, 1080);
    // In the row that moves just enough, 630 pixels are free on the right and 567 on the left,
    // both under 742. The panel goes to 1920 - 742 = 1178 and the main window to 1178 - 723 = 455.
    const Case cases[] = {
        {"room on the right", {100, 50, 800, 600}, {500, 700}, fullHd, {900, 50}, {100, 50}},
        {"exactly fits", {0, 0, 1420, 600}, {500, 700}, fullHd, {1420, 0}, {0, 0}},
        {"left instead", {900, 80, 800, 600}, {500, 700}, fullHd, {400, 80}, {900, 80}},
        {"the main window moves left just enough",
         {567, 112, 723, 558},
         {742, 696},
         fullHd,
         {1178, 112},
         {455, 112}},
        {"the pair just fits", {300, 0, 1000, 600}, {920, 700}, fullHd, {1000, 0}, {0, 0}},
        {"too wide together", {200, 0, 1600, 900}, {500, 700}, fullHd, {1420, 0}, {200, 0}},
        {"pushed up to fit", {0, 700, 800, 300}, {500, 700}, fullHd, {800, 380}, {0, 700}},
        {"second screen",
         {2000, 100, 800, 600},
         {500, 700},
         {1920, 0, 2560, 1440},
         {2800, 100},
         {2000, 100}},
        {"second screen, the pair moves",
         {2300, 100, 1200, 600},
         {1300, 700},
         {1920, 0, 2560, 1440},
         {3180, 100},
         {1980, 100}},
        {"panel larger than the screen",
         {0, 0, 800, 600},
         {900, 1200},
         {0, 0, 800, 600},
         {0, 0},
         {0, 0}},
    };
    for (const Case& c : cases) {
        const board_panel::PairPlacement placed =
            board_panel::PlaceBeside(c.mainFrame, c.panel, c.screen);
        EXPECT_EQ(placed.panel, c.panelAt) << c.name;
        EXPECT_EQ(placed.mainWindow, c.mainAt) << c.name;
        const QRect main(placed.mainWindow, c.mainFrame.size());
        const QRect panel(placed.panel, c.panel);
        // Pairs too large for the screen may overlap: 1600 + 500 exceeds 1920, so that panel
        // covers part of the main window.
        if (board_panel::FitsBeside(c.mainFrame.size(), c.panel, c.screen)) {
            EXPECT_FALSE(main.intersects(panel)) << c.name;
            EXPECT_TRUE(c.screen.contains(main) && c.screen.contains(panel)) << c.name;
        }
    }
}

TEST(PanelPlacement, FitsBesideWhenTheSumOfTheWidthsAndEachHeightFit) {
    const QRect laptop(0, 0, 1366, 768);
    EXPECT_FALSE(board_panel::FitsBeside({723, 558}, {742, 696}, laptop));
    // 723 + 643 is exactly 1366 and 768 is the full height; one pixel more either way no longer
    // fits.
    EXPECT_TRUE(board_panel::FitsBeside({723, 558}, {643, 768}, laptop));
    EXPECT_FALSE(board_panel::FitsBeside({723, 558}, {643, 769}, laptop));
    EXPECT_FALSE(board_panel::FitsBeside({723, 558}, {644, 700}, laptop));
}

}  // namespace
