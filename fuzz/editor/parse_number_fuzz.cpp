// SPDX-License-Identifier: GPL-3.0-or-later
// ParseNumber on any bytes: a number or ConversionError, and nothing else. The strict and
// the lenient integer conversions must agree on every text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editor/number_notation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        editor::ParseNumber(text);
    } catch (const editor::ConversionError&) {
        // an invalid "0x" number
    }
    std::int32_t lenient = 0;
    const bool valid = editor::TryIntegerFromText(text, lenient);
    try {
        if (editor::IntegerFromText(text) != lenient || !valid) std::abort();
    } catch (const editor::ConversionError&) {
        if (valid || lenient != 0) std::abort();
    }
    return 0;
}
