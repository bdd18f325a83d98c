// SPDX-License-Identifier: GPL-3.0-or-later
// Where the texts over the plot go: the boxes of a corner stack downwards, a wide box on one
// side pushes the other side's box below it, a box in the way of fixed parts moves just off
// them, the middle box steps off what lies there, and the label beside the pointer takes the
// first free side of the pointer, never the pointer itself nor the mark on its sample.

#include "app/ui/overlay_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ui::OverlayBox;
using ui::OverlayPlace;

constexpr OverlayPlace kTopLeft = OverlayPlace::TopLeft;
constexpr OverlayPlace kTopRight = OverlayPlace::TopRight;
constexpr OverlayPlace kCentre = OverlayPlace::Centre;
constexpr OverlayPlace kPointer = OverlayPlace::BesidePointer;

// Corner boxes leave out the last two arguments. `at` is then the point 0,0 and `keepClear` an
// empty rectangle. The middle box passes its centre in `at`, the label the pointer's position.
OverlayBox Box(OverlayPlace place, int width, int height, QPoint at = {}, QRect keepClear = {}) {
    return {place, {width, height}, at, keepClear};
}

// The tables compare rectangles as text, so a failure reads like "410,210 100x40".
std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

TEST(OverlayLayout, EachBoxFindsItsPlaceBesideTheOthers) {
    const QRect area(0, 0, 800, 400);
    // Serves both as the centre of the middle box and as the pointer's position: 200x40 centred
    // here starts at 300,180.
    const QPoint middle(400, 200);
    struct Case {
        const char* name;
        // Rectangles that are there before any box is placed. They have no entry in `places`.
        std::vector<QRect> taken;
        std::vector<OverlayBox> boxes;
        // One rectangle per box, in the order of `boxes`.
        std::vector<QRect> places;
    };
    // The expected numbers follow from a gap of 2 and a pointer distance of 10. Widths 600 and 300
    // do not fit side by side in 800, so the right box starts at 30 + 2 = 32. The tall box would
    // start at 400,22 and meet the part at y 80; going down, it meets each further part until it
    // would end at 332 + 90 = 422, past 400, so it goes left to 650 - 2 - 400 = 248. The middle
    // box goes up 7 to 215 - 2 - 40 = 173, where going down would take 137.
    const std::vector<Case> cases = {
        {"one corner's boxes stack downwards",
         {},
         {Box(kTopLeft, 100, 20), Box(kTopLeft, 80, 20)},
         {{0, 0, 100, 20}, {0, 22, 80, 20}}},
        {"narrow boxes of both corners share the top",
         {},
         {Box(kTopLeft, 300, 30), Box(kTopRight, 300, 20)},
         {{0, 0, 300, 30}, {500, 0, 300, 20}}},
        {"a wide box on the left pushes the right one below it",
         {},
         {Box(kTopLeft, 600, 30), Box(kTopRight, 300, 20)},
         {{0, 0, 600, 30}, {500, 32, 300, 20}}},
        {"a box below the pushed one goes on below both",
         {},
         {Box(kTopLeft, 600, 30), Box(kTopRight, 300, 20), Box(kTopRight, 100, 20)},
         {{0, 0, 600, 30}, {500, 32, 300, 20}, {700, 54, 100, 20}}},
        {"what lies there already is kept clear: the box moves just off it",
         {{0, 0, 50, 50}, {0, 60, 50, 10}},
         {Box(kTopLeft, 100, 20)},
         {{52, 0, 100, 20}}},
        {"a tall box beside a column of fixed parts moves left of them, not below",
         {{650, 80, 150, 10}, {650, 160, 150, 10}, {650, 240, 150, 10}, {650, 320, 150, 10}},
         {Box(kTopRight, 300, 20), Box(kTopRight, 400, 90)},
         {{500, 0, 300, 20}, {248, 22, 400, 90}}},
        {"the middle box alone sits in the middle",
         {},
         {Box(kCentre, 200, 40, middle)},
         {{300, 180, 200, 40}}},
        {"the middle box steps below a box that reaches into the middle",
         {},
         {Box(kTopLeft, 800, 190), Box(kCentre, 200, 40, middle)},
         {{0, 0, 800, 190}, {300, 192, 200, 40}}},
        {"the middle box steps above a box nearer its lower edge",
         {{0, 215, 800, 100}},
         {Box(kCentre, 200, 40, middle)},
         {{300, 173, 200, 40}}},
        {"the pointer's label: right of it and below",
         {},
         {Box(kPointer, 100, 40, middle)},
         {{410, 210, 100, 40}}},
        {"near the right and bottom edges: left of it and above",
         {},
         {Box(kPointer, 100, 40, {790, 390})},
         {{680, 340, 100, 40}}},
        {"the mark on the sample is kept clear: the other side",
         {},
         {Box(kPointer, 100, 40, middle, {440, 225, 7, 7})},
         {{290, 210, 100, 40}}},
        {"every side of the pointer covered: moved down off the box, the nearest place",
         {},
         {Box(kTopLeft, 600, 260), Box(kPointer, 100, 40, middle)},
         {{0, 0, 600, 260}, {410, 262, 100, 40}}},
        {"a box in the way of one side only: the next side",
         {},
         {Box(kTopRight, 350, 230), Box(kPointer, 100, 40, middle)},
         {{450, 0, 350, 230}, {290, 210, 100, 40}}},
        {"no room left: the box keeps its first place",
         {},
         {Box(kTopLeft, 800, 390), Box(kTopRight, 100, 20)},
         {{0, 0, 800, 390}, {700, 0, 100, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the last case a 20 high box below the first would end at 390 + 2 + 20 = 412, past the
        // area's 400, so it is expected at 700,0 although it overlaps there.
        const std::vector<QRect> places = ui::LayOutOverlays({area, c.taken, 2, 10}, c.boxes);
        // Must stop the test on a mismatch, since the loop below indexes both lists with the same
        // `i`.
        ASSERT_EQ(places.size(), c.places.size());
        for (std::size_t i = 0; i < places.size(); ++i)
            EXPECT_EQ(Text(places[i]), Text(c.places[i])) << "box " << i;
    }
}

// However the boxes and the pointer lie, those that fit cover neither each other nor the
// pointer.
TEST(OverlayLayout, BoxesThatFitNeverCoverEachOtherOrThePointer) {
    const QRect area(0, 0, 874, 352);
    int checked = 0;
    // Even 520 leaves room for the 300 wide box beside it (520 + 3 + 300 = 823 of 874), so the
    // width mainly changes how much of the top is covered when the label looks for its side.
    for (int width : {120, 380, 520}) {
        for (int y = 5; y < 352; y += 40) {
            for (int x = 5; x < 874; x += 60) {
                const QPoint pointer(x, y);
                // The label has to stay last: the check after the inner loops takes it with
                // `places.back()`.
                const std::vector<OverlayBox> boxes = {Box(kTopLeft, width, 45),
                                                       Box(kTopRight, 300, 34),
                                                       Box(kTopLeft, 160, 24),
                                                       Box(kTopRight, 260, 40),
                                                       Box(kCentre, 280, 30, {437, 176}),
                                                       Box(kPointer, 90, 46, pointer)};
                const std::vector<QRect> places = ui::LayOutOverlays({area, {}, 3, 14}, boxes);
                for (std::size_t i = 0; i < places.size(); ++i) {
                    EXPECT_TRUE(area.contains(places[i])) << Text(places[i]);
                    // Starting at `i + 1` compares each pair once. Boxes that merely touch pass,
                    // as they share no pixel; the gap of 3 itself is not checked here.
                    for (std::size_t j = i + 1; j < places.size(); ++j)
                        EXPECT_FALSE(places[i].intersects(places[j]))
                            << "pointer " << x << "," << y << ": " << Text(places[i]) << " and "
                            << Text(places[j]);
                }
                // Only the label has to avoid the pointer. A corner box may lie under it, as the
                // top left one does for the pointer at 5,5.
                EXPECT_FALSE(places.back().contains(pointer)) << x << "," << y;
                ++checked;
            }
        }
    }
    // Three widths, nine rows (y 5 to 325) and fifteen columns (x 5 to 845) make 405 layouts. A
    // loop that ran short would otherwise pass unnoticed; a changed step or area needs new factors
    // here.
    EXPECT_EQ(checked, 3 * 9 * 15);
}

}  // namespace
