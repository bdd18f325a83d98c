// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/text_case.h"

#include <algorithm>

namespace cli {
namespace {

// Compares texts byte by byte, folding only A to Z, so bytes above 127 must match exactly whatever
// the locale.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool SameLettersIgnoringCase(std::string_view a, std::string_view b) {
    // Passing both ends makes texts of different length unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace cli
