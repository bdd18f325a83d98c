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
    std::string ad0From;            // --ad0-from: FILE.csv or FILE.csv:COLUMN, played on AD0
    bool help = false;
    bool version = false;
    std::string error;  // not empty: the arguments were not understood
};

CommandLine ParseCommandLine(std::span<const std::string_view> args);  // without argv[0]
// The file and the column of --ad0-from: FILE.csv:COLUMN, or FILE.csv alone for "AD0" (also
// when the whole text names a file that exists, colon and all).
struct PlayedFileChoice {
    std::string path;
    std::string column;
};
PlayedFileChoice SplitPlayedFile(std::string_view text);
std::string UsageText();

}  // namespace board
