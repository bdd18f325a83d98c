// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/decimal_text.h"

#include <array>
#include <charconv>

namespace board {

std::string DecimalLine(std::uint8_t value) {
    std::array<char, 8> digits{};
    // Three digits at most (255), so the conversion cannot fail; no terminating zero is written,
    // which is why the text ends at result.ptr.
    auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    std::string line(digits.data(), result.ptr);
    line += "\r\n";
    return line;
}

}  // namespace board
