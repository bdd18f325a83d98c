// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plot modes by the words that `sample` takes: each mode's caption up to its first space
// ("Port 0...7" is "Port", "AD0/1" stays "AD0/1"), typed in any case. The words come from the
// plot mode table itself, so a new mode is a word here without a line of this folder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/plot_modes.h"

namespace cli {

// The word of the mode.
std::string_view ModeWord(lab::PlotMode mode);
// The mode whose word this is, in any case; nothing for any other text.
std::optional<lab::PlotMode> ModeOfWord(std::string_view word);
// Every mode in the order the help names them: the modes that ask for each sample first, in
// the table's order, then the modes the board streams, by their words.
std::vector<lab::PlotMode> ModesAsListed();
// The words in that order as the help and the usage errors say them: "AD0, AD1, ... or XY".
std::string ModeWordList();

}  // namespace cli
