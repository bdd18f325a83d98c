// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number notation of the editor, the data files and the input field:
// "0x" hexadecimal, "0b" base 2, or a standard integer text.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace editor {

// Raised for a text that is no valid integer; message: "<text>" is an invalid integer, where
// a text of more than 40 characters is cut to its first 40 followed by "...".
class ConversionError : public std::runtime_error {
  public:
    explicit ConversionError(std::string_view text);
};

std::int32_t ParseNumber(std::string_view text);
std::uint32_t BinaryTextToInt(std::string_view digits);
std::int32_t IntegerFromText(std::string_view text);                  // raises ConversionError
bool TryIntegerFromText(std::string_view text, std::int32_t& value);  // value 0 when false

// The low 8 bits of value as two upper-case hexadecimal digits ("FF" for -1).
std::string HexByte(std::int64_t value);

}  // namespace editor
