// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's stored program as a learner reads it: each word's opcode as the command text
// the editor writes for it, with its parameter. A jump shows the address it goes to (the
// board keeps addresses, not the editor's label numbers).

#include <cstddef>
#include <cstdint>
#include <string>

namespace board_panel {

// "  3  0x1964  Delay ms = 100"; a word of no known opcode reads "?".
std::string ListingLine(std::size_t address, std::uint16_t word);

}  // namespace board_panel
