// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The door to the in-process virtual board for the editor's debugger: its commands (Step,
// breakpoints) and snapshots. CoreServices names the source while it lives; without it, or
// before the board was first opened, there is none.

#include <functional>

namespace board {
class BoardControl;
}

namespace app {

board::BoardControl* VirtualBoardControl();
void SetVirtualBoardControlSource(std::function<board::BoardControl*()> source);

}  // namespace app
