// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bytes of a download as the host sends them: the letter, the count, CR, then each word
// in decimal and CR.

#include <cstdint>
#include <string>
#include <vector>

#include "board/opcodes.h"

namespace board_test {

inline std::string DownloadBytes(char letter, const std::vector<std::uint16_t>& words) {
    std::string bytes(1, letter);
    bytes += std::to_string(words.size()) + "\r";
    for (std::uint16_t w : words)
        bytes += std::to_string(w) + "\r";
    return bytes;
}

// A = value, then: Print A, wait `millis`, over and over.
inline std::vector<std::uint16_t> PrintEvery(std::uint8_t value, std::uint8_t millis) {
    using board::Opcode;
    using board::Word;
    return {Word(Opcode::LoadA, value), Word(Opcode::PrintA), Word(Opcode::DelayMillis, millis),
            Word(Opcode::Goto, 1)};
}

}  // namespace board_test
