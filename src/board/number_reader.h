// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A decimal number as the host sends it: an optional "-", then digits. Any length is taken
// without storing the digits: the magnitude is kept modulo 2^32, which leaves the low 8 and
// 16 bits (all the board uses of a value) exact; whether the number itself lies in a range
// is still known exactly.

#include <cstdint>

namespace board {

class NumberReader {
  public:
    bool feed(char byte);  // false when the byte is no part of a number
    void reset() { *this = NumberReader{}; }

    bool hasDigits() const { return hasDigits_; }
    bool started() const { return hasDigits_ || negative_; }
    std::int64_t value() const;
    std::uint8_t low8() const { return static_cast<std::uint8_t>(value() & 0xFF); }
    std::uint16_t low16() const { return static_cast<std::uint16_t>(value() & 0xFFFF); }
    // The number, not its value modulo 2^32, lies from `low` to `high`.
    bool inRange(std::int64_t low, std::int64_t high) const;

  private:
    std::uint32_t magnitude_ = 0;
    bool negative_ = false;
    bool hasDigits_ = false;
    bool beyond32Bits_ = false;  // the magnitude has outgrown 2^32 - 1
};

}  // namespace board
