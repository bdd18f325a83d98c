// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/option_values.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "cli/cli_error.h"
#include "editor/number_notation.h"

namespace cli {
namespace {

// Turns option texts into numbers without a fallback value: the two converters require the whole
// text to be used and the value to be in range, and otherwise raise a usage error that quotes the
// text and says what was wanted. IsNumberText only answers yes or no, choosing its test by the
// prefix.
[[noreturn]] void FailValue(std::string_view option, const std::string& text,
                            std::string_view wanted) {
    FailUsage("bad value \"" + text + "\" for " + std::string(option) + " (" + std::string(wanted) +
              ")");
}

bool HasPrefix(std::string_view text, char letter) {
    // In ASCII a capital stands 32 below its small letter, so 'x' matches "0X" too.
    return text.size() >= 2 && text[0] == '0' && (text[1] == letter || text[1] == letter - 32);
}

bool AllBinaryDigits(std::string_view digits) {
    // At most 32 digits, one for each bit of a 32-bit value; a bare "0b" fails as empty.
    return !digits.empty() && digits.size() <= 32 &&
           digits.find_first_not_of("01") == std::string_view::npos;
}

}  // namespace

double PositiveSeconds(std::string_view option, const std::string& text) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "5s" yields 5 but ends short
    // of the text's end. It also accepts "inf" and "nan", hence the isfinite test.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value) || value <= 0)
        FailValue(option, text, "seconds above 0, such as 0.5");
    return value;
}

int Count(std::string_view option, const std::string& text) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 0)
        FailValue(option, text, "a whole number, 0 or more");
    return value;
}

bool IsNumberText(std::string_view text) {
    if (HasPrefix(text, 'x')) {
        try {
            editor::ParseNumber(text);
            return true;
        } catch (const editor::ConversionError&) {
            return false;
        }
    }
    if (HasPrefix(text, 'b')) return AllBinaryDigits(text.substr(2));
    std::int32_t value = 0;
    return editor::TryIntegerFromText(text, value);
}

}  // namespace cli
