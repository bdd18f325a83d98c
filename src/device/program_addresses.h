// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program's lines land in the board's memory. A download sends a word for each
// line that has one, in list order, and the board stores the n-th word at address n: a line's
// address is the number of word lines above it. The low 16 bits of each word are what the
// board keeps.

#include <cstdint>
#include <optional>
#include <vector>

#include "editor/program_list.h"

namespace device {

struct ProgramAddresses {
    std::vector<std::uint16_t> words;  // the words as the board stores them, by address
    std::vector<int> lines;            // the list line of each address
    // False when a line's word cannot be read (a bad "0x" key): a download stops there, so
    // the board never holds the list's whole program.
    bool complete = true;

    // The address of list line `line`, or none for a line that sends no word.
    std::optional<std::size_t> addressOf(int line) const;
};

ProgramAddresses AddressesOf(const editor::ProgramList& list);

}  // namespace device
