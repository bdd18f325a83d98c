// SPDX-License-Identifier: GPL-3.0-or-later
// Windows has no pseudo-terminals: the virtual board is reached through a line in memory.
#include "board/board_line.h"

namespace board {

std::unique_ptr<BoardLine> OpenPseudoTerminalLine() {
    return nullptr;
}

}  // namespace board
