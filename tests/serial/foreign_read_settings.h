// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Another program holding the same line (a terminal program, a udev helper; here the board's
// end of the pseudo-terminal) may set the line's read settings again after PortOpen set them.
// The settings such a holder leaves, and how it sets them.

#include <termios.h>

#include "support/pseudo_terminal.h"

namespace serial_test {

struct ForeignReadSettings {
    const char* what;
    cc_t vmin;
    cc_t vtime;
};

inline constexpr ForeignReadSettings kRawAgain{"raw mode set again: VMIN 1, VTIME 0", 1, 0};
inline constexpr ForeignReadSettings kForeignSettings[] = {
    kRawAgain,
    {"VMIN 0, VTIME 0", 0, 0},
    {"VMIN 4, VTIME 0", 4, 0},
    {"VMIN 0, VTIME 5 s", 0, 50},
};

// What a terminal program's raw mode does to the line, from the far end.
inline void SetFromFarEnd(kestrum_testing::PseudoTerminal& board,
                          const ForeignReadSettings& settings) {
    board.setRawWithReadSettings(settings.vmin, settings.vtime);
}

}  // namespace serial_test
