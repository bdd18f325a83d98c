// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/program_addresses.h"

#include <algorithm>

#include "device/download.h"
#include "editor/number_notation.h"

namespace device {

// Works out which word and address each program line gets in a download, and looks an address up
// by list line. AddressesOf pushes a word and its line index together, in ascending line order;
// addressOf relies on that order for its binary search and takes the position found as the
// address.
std::optional<std::size_t> ProgramAddresses::addressOf(int line) const {
    const auto found = std::lower_bound(lines.begin(), lines.end(), line);
    if (found == lines.end() || *found != line) return std::nullopt;
    return static_cast<std::size_t>(found - lines.begin());
}

ProgramAddresses AddressesOf(const editor::ProgramList& list) {
    ProgramAddresses addresses;
    // The marker lines at both ends are left out; with fewer than three lines the loop does not
    // run.
    const int last = list.count() - 2;
    for (int index = 1; index <= last; ++index) {
        std::optional<std::int32_t> word;
        try {
            word = InstructionWord(list.line(index));
        } catch (const editor::ConversionError&) {
            addresses.complete = false;
            break;
        }
        if (!word) continue;
        addresses.words.push_back(static_cast<std::uint16_t>(*word & 0xFFFF));
        addresses.lines.push_back(index);
    }
    return addresses;
}

}  // namespace device
