// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/time_fields.h"

#include <charconv>
#include <cmath>
#include <string>

namespace lab {
namespace {

// Turns the text of a time field into milliseconds. The text is trimmed, rewritten into the one
// spelling from_chars accepts, and parsed; a text refused at either step becomes 0, which the
// scaling to milliseconds leaves at 0. No state is kept between calls.
constexpr double kMillisPerSecond = 1000;
constexpr double kSamplesPerColumn = 50;

bool IsBlankOrControl(char c) {
    // Where char is signed, a byte above 0x7F is negative: without the cast it would count as
    // blank and be trimmed away.
    return static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSign(char c) {
    return c == '+' || c == '-';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

// The text as from_chars reads it: sign, digits with at most one "." and an optional
// exponent; empty when the text is not of that shape. A "," counts as the decimal mark too.
std::string PlainNumberText(std::string_view text) {
    std::string plain;
    std::size_t i = 0;
    if (i < text.size() && IsSign(text[i])) {
        // from_chars takes a leading minus but no leading plus, so a plus is skipped and not
        // copied.
        if (text[i] == '-') plain += '-';
        ++i;
    }
    bool markSeen = false;
    bool digitSeen = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            digitSeen = true;
            plain += c;
        } else if ((c == '.' || c == ',') && !markSeen) {
            markSeen = true;
            plain += '.';
        } else {
            // A second mark ends the digits too: "1.000,5" stops at the comma, and the check on
            // the last line finds text left over and gives an empty result.
            break;
        }
    }
    if (!digitSeen) return {};
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && IsSign(text[i])) plain += text[i++];
        const std::size_t exponentStart = i;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            plain += text[i];
        // "2e" and "2e+" are refused whole, not read as 2.
        if (i == exponentStart) return {};
    }
    return i == text.size() ? plain : std::string();
}

}  // namespace

double TimeFieldSeconds(std::string_view text) {
    const std::string plain = PlainNumberText(Trimmed(text));
    if (plain.empty()) return 0;
    double seconds = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), seconds);
    // "1e999" has the right shape but is out of range, which from_chars reports as an error.
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(seconds))
        return 0;
    return seconds;
}

double RepeatDelay(std::string_view repeatTimeText) {
    return TimeFieldSeconds(repeatTimeText) * kMillisPerSecond;
}

double MeasDelay(std::string_view secondsPerColumnText) {
    // 1000 / 50 makes 20 ms per sample for each second per column: "0,5" gives 10 ms.
    return TimeFieldSeconds(secondsPerColumnText) * (kMillisPerSecond / kSamplesPerColumn);
}

}  // namespace lab
