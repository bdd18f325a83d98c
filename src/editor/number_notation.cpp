// SPDX-License-Identifier: GPL-3.0-or-later
// ParseNumber: "0x" hexadecimal, "0b" base 2, else the lenient standard integer text.

#include "editor/number_notation.h"

#include <string>

namespace editor {
namespace {

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

bool HasNotationPrefix(std::string_view upper, char letter) {
    return upper.size() > 2 && upper[0] == '0' && upper[1] == letter;
}

}  // namespace

std::uint32_t BinaryTextToInt(std::string_view digits) {
    std::uint32_t bits = 0;
    for (const char c : digits) {
        bits = static_cast<std::uint32_t>(bits << 1);
        if (c == '1') bits |= 1u;
    }
    return bits;
}

std::int32_t ParseNumber(std::string_view text) {
    const std::string upper = AsciiUpper(text);
    if (HasNotationPrefix(upper, 'X')) {
        return IntegerFromText("$" + upper.substr(2));
    }
    if (HasNotationPrefix(upper, 'B')) {
        // The 32-bit pattern taken as a signed number; this path never fails.
        return static_cast<std::int32_t>(BinaryTextToInt(std::string_view(upper).substr(2)));
    }
    std::int32_t value = 0;
    TryIntegerFromText(upper, value);
    return value;
}

std::string HexByte(std::int64_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned>(value & 0xFF);
    return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

}  // namespace editor
