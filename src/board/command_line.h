// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options of the standalone kestrum-board.

#include <span>
#include <string>
#include <string_view>

#include "board/virtual_board.h"

namespace board {

struct CommandLine {
    BoardOptions board;
    std::string linkPath;           // --link: a symbolic link to the slave path
    bool panel = false;             // --panel: the board's front panel window opens too
    double replugEverySeconds = 0;  // --replug-every: > 0, unplugged and plugged in this often
    bool help = false;
    bool version = false;
    std::string error;  // not empty: the arguments were not understood
};

CommandLine ParseCommandLine(std::span<const std::string_view> args);  // without argv[0]
std::string UsageText();

}  // namespace board
