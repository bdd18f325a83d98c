// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/played_file.h"

#include <utility>

#include "lab/recording_file.h"

namespace board_panel {

board::PlayedTrace ReadPlayedTrace(const std::string& path, const std::string& column) {
    lab::PlayedColumn played = lab::ReadPlayedColumn(path, column);
    return board::PlayedTrace(std::move(played.millis), std::move(played.values));
}

}  // namespace board_panel
