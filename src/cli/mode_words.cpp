// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/mode_words.h"

#include <algorithm>

#include "cli/text_case.h"

namespace cli {

// Derives the command-line words from the captions in the plot mode table, so lookup, ordering and
// help text all go through this one function.
std::string_view ModeWord(lab::PlotMode mode) {
    const std::string_view caption = lab::TraitsOf(mode).caption;
    // Without a space, find gives npos and substr keeps the whole caption.
    return caption.substr(0, caption.find(' '));
}

// The first match in table order wins if two modes share a word.
std::optional<lab::PlotMode> ModeOfWord(std::string_view word) {
    for (const lab::PlotMode mode : lab::kAllPlotModes)
        if (SameLettersIgnoringCase(ModeWord(mode), word)) return mode;
    return std::nullopt;
}

std::vector<lab::PlotMode> ModesAsListed() {
    std::vector<lab::PlotMode> modes(lab::kAllPlotModes.begin(), lab::kAllPlotModes.end());
    const auto timed = [](lab::PlotMode mode) { return lab::IsTimed(lab::TraitsOf(mode)); };
    // The stable partition keeps the timed modes in table order and returns where the streamed
    // ones begin, so the sort touches only those.
    const auto streamed = std::stable_partition(modes.begin(), modes.end(), timed);
    std::sort(streamed, modes.end(),
              [](lab::PlotMode a, lab::PlotMode b) { return ModeWord(a) < ModeWord(b); });
    return modes;
}

std::string ModeWordList() {
    const std::vector<lab::PlotMode> modes = ModesAsListed();
    std::string list;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        if (i > 0) list += i + 1 == modes.size() ? " or " : ", ";
        list += ModeWord(modes[i]);
    }
    return list;
}

}  // namespace cli
