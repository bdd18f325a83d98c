// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A column of one of our CSV files (a samples file, a recording) as a trace for the board
// to play on AD0 at the pace of its times: for --ad0-from and the panel's "Play file...". A
// file of a few blocks of rows is held whole; a longer one (a recording of any size) is read
// from the file a block at a time as it plays.

#include <string>

#include "board/played_trace.h"
#include "messages/message.h"

namespace board_panel {

// Raises std::exception with a message naming the file (and the line at fault, or the
// columns it has when `column` is not one of them). A file that plays although its last row
// was cut short (and left out) says so in `note`; it is emptied otherwise.
board::PlayedTrace ReadPlayedTrace(const std::string& path, const std::string& column,
                                   messages::Message& note);
// The same with the note in English (--ad0-from prints it).
board::PlayedTrace ReadPlayedTraceNotedInEnglish(const std::string& path, const std::string& column,
                                                 std::string& note);

}  // namespace board_panel
