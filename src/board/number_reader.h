#pragma once
// A decimal number as the host sends it: an optional "-", then digits. Any length is taken
// without storing the digits: the magnitude is kept modulo 2^32, which leaves the low 8 and
// 16 bits (all the board ever uses) exact.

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

  private:
    std::uint32_t magnitude_ = 0;
    bool negative_ = false;
    bool hasDigits_ = false;
};

}  // namespace board
