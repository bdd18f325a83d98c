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
// `openPanel` is never called and nothing but the board runs.

#include <functional>
#include <span>
#include <string_view>

#include "board/virtual_board.h"

namespace board {

using EndedCheck = std::function<bool()>;
using PanelOpener = std::function<bool(VirtualBoard& board, const EndedCheck& ended)>;

// The process's exit code: 0 when served, 1 when the board could not run, 2 for options
// that were not understood.
int RunStandalone(std::span<const std::string_view> args, const char* version,
                  const PanelOpener& openPanel);

}  // namespace board
