// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's program lines: the editor's command texts for each opcode, with the parameter.

#include "board_panel/program_listing.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramListing, EachWordReadsAsTheEditorsCommandWithItsParameter) {
    struct Case {
        std::size_t address;
        std::uint16_t word;
        const char* line;
    };
    const Case cases[] = {
        {0, 0x0100, "  0  0x0100  A = 0"},
        {1, 0x4200, "  1  0x4200  Print A"},
        {3, 0x1964, "  3  0x1964  Delay ms = 100"},
        {4, 0x2001, "  4  0x2001  Goto 1"},
        {17, 0x22FF, " 17  0x22FF  If A=B Goto 255"},
        {18, 0x2507, " 18  0x2507  C*Goto 7"},
        {200, 0x1805, "200  0x1805  Delay \xC2\xB5s = 5"},
        {255, 0x0AF0, "255  0x0AF0  Pullup = 240"},
        {5, 0x4900, "  5  0x4900  End"},
        {6, 0x4907, "  6  0x4907  End"},  // a command without parameter shows none
        {7, 0x0000, "  7  0x0000  ?"},    // no command has opcode 0
        {8, 0xFF12, "  8  0xFF12  ?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(board_panel::ListingLine(c.address, c.word), c.line) << c.word;
}

}  // namespace
