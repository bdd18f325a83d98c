// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A symbolic link to the board's terminal, for hosts that want a fixed port name.

#include <string>

namespace board {

// Makes `link` point to `target`. An existing symbolic link at `link` is replaced in one
// step; any other file there is left alone and the call fails.
bool PlaceLink(const std::string& target, const std::string& link);
// Removes `link` if it still points to `target`.
void RemoveLink(const std::string& target, const std::string& link);

}  // namespace board
