// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a data file: entries are set or ConversionError ends the load; nothing else.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "editor/number_notation.h"
#include "files/data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    editor::DataTable table{};
    try {
        files::LoadDataText(std::string_view(reinterpret_cast<const char*>(data), size), table);
    } catch (const editor::ConversionError&) {
    }
    return 0;
}
