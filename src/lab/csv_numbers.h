// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers as the CSV files write them: whole numbers as they are, milliseconds with three
// decimals; a full stop as the decimal mark whatever the locale.

#include <array>
#include <charconv>
#include <string>

namespace lab {

inline void AppendNumber(std::string& text, int value) {
    std::array<char, 16> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    text.append(digits.data(), result.ptr);
}

inline void AppendMillis(std::string& text, double millis) {
    constexpr int kDecimals = 3;
    std::array<char, 64> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), millis,
                                      std::chars_format::fixed, kDecimals);
    text.append(digits.data(), result.ptr);
}

// Volts to the millivolt, as milliseconds are written.
inline void AppendVolts(std::string& text, double volts) {
    AppendMillis(text, volts);
}

}  // namespace lab
