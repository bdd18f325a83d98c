// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The front panel of a standalone board (kestrum-board --panel): the application and its
// one window, until the window is closed or `ended()` turns true.

#include <functional>
#include <string>

#include "board/board_control.h"

namespace board_panel {

// False, with a message on standard error, when there is no display to open a window on.
// `playedFile`: the file the board plays on AD0 from the start, or empty.
bool RunStandalonePanel(int& argc, char** argv, board::BoardControl& control,
                        const std::function<bool()>& ended, const std::string& playedFile);

}  // namespace board_panel
