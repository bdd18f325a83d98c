// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A column of one of our CSV files (a samples file, a recording) as a trace for the board
// to play on AD0 at the pace of its times: for --ad0-from and the panel's "Play file...".

#include <string>

#include "board/played_trace.h"

namespace board_panel {

// Raises std::exception with a message naming the file (and the line at fault, or the
// columns it has when `column` is not one of them).
board::PlayedTrace ReadPlayedTrace(const std::string& path, const std::string& column);

}  // namespace board_panel
