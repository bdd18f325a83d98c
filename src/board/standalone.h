// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The standalone kestrum-board: reads its options, serves a board on a pseudo-terminal,
// prints the terminal's path and runs until a stop signal (SIGINT, SIGTERM, SIGHUP) arrives
// or the board hangs up by itself; then it stops the board and removes its link. SIGUSR1,
// and --replug-every every so often, unplug the board and plug it in again (board_plug.h).
//
// With --panel the caller's window shows the board meanwhile: `openPanel` runs on the main
// thread with the running board and returns when its window is closed or when `ended()`
// turns true (poll it every so often; it takes the stop signals); it returns false when no
// window could open (the board is then stopped and the exit code is 1). Without --panel,
// `openPanel` is never called and nothing but the board runs. --ad0-from reads its file
// through `readTrace` before the board starts; a file that cannot be played ends it with exit
// code 2 and the reader's message.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "board/virtual_board.h"

namespace board {

using EndedCheck = std::function<bool()>;
// `playedFile`: the file --ad0-from plays on AD0 from the start, or empty.
using PanelOpener = std::function<bool(VirtualBoard& board, const EndedCheck& ended,
                                       const std::string& playedFile)>;
// Reads the column `column` of the CSV file at `path` as a trace to play (--ad0-from);
// raises std::exception with the message for the user. What the user should know of a file
// that plays all the same (a last row cut short, left out) goes to `note`.
using TraceReader = std::function<PlayedTrace(const std::string& path, const std::string& column,
                                              std::string& note)>;

// The process's exit code: 0 when served, 1 when the board could not run, 2 for options
// that were not understood.
int RunStandalone(std::span<const std::string_view> args, const char* version,
                  const PanelOpener& openPanel, const TraceReader& readTrace = {});

}  // namespace board
