// SPDX-License-Identifier: GPL-3.0-or-later
// The standard integer text: optional blanks, a sign, a base prefix, then digits to the end.

#include <cstdint>
#include <optional>
#include <string_view>

#include "editor/number_notation.h"
#include "editor/readable_quote.h"

namespace editor {
namespace {

constexpr std::size_t kLongestIntegerText = 255;
constexpr std::uint64_t kLargestPattern = 0xFFFFFFFFu;    // 32 bits in bases 2, 8, 16
constexpr std::uint64_t kLargestMagnitude = 2147483648u;  // of a negative decimal number

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 99;
}

// Strips a base prefix from the front of `rest` and gives its base (10 when none).
unsigned TakeBasePrefix(std::string_view& rest) {
    if (rest.empty()) return 10;
    const char first = rest.front();
    if (first == '$' || first == 'x' || first == 'X') {
        rest.remove_prefix(1);
        return 16;
    }
    if (first == '0' && rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X')) {
        rest.remove_prefix(2);
        return 16;
    }
    if (first == '%') {
        rest.remove_prefix(1);
        return 2;
    }
    if (first == '&') {
        rest.remove_prefix(1);
        return 8;
    }
    return 10;
}

// The digits as a number no larger than `limit`, or nothing.
std::optional<std::uint64_t> DigitsValue(std::string_view digits, unsigned base,
                                         std::uint64_t limit) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = DigitValue(c);
        if (digit >= static_cast<int>(base)) return std::nullopt;
        value = value * base + static_cast<std::uint64_t>(digit);
        if (value > limit) return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> ReadIntegerText(std::string_view text) {
    if (text.size() > kLongestIntegerText) return std::nullopt;
    std::string_view rest = text;
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    const unsigned base = TakeBasePrefix(rest);
    if (base == 10) {
        const auto magnitude = DigitsValue(rest, base, kLargestMagnitude);
        if (!magnitude || (!negative && *magnitude == kLargestMagnitude)) return std::nullopt;
        const auto value = static_cast<std::int64_t>(*magnitude);
        return static_cast<std::int32_t>(negative ? -value : value);
    }
    const auto pattern = DigitsValue(rest, base, kLargestPattern);
    if (!pattern) return std::nullopt;
    auto bits = static_cast<std::uint32_t>(*pattern);
    if (negative) bits = 0u - bits;  // the sign negates in every base, within 32 bits
    return static_cast<std::int32_t>(bits);
}

}  // namespace

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error("\"" + ReadableQuote(text) + "\" is an invalid integer") {}

bool TryIntegerFromText(std::string_view text, std::int32_t& value) {
    const auto result = ReadIntegerText(text);
    value = result.value_or(0);
    return result.has_value();
}

std::int32_t IntegerFromText(std::string_view text) {
    const auto result = ReadIntegerText(text);
    if (!result) throw ConversionError(text);
    return *result;
}

}  // namespace editor
