// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/data_file.h"

#include <charconv>
#include <cstdint>

#include "editor/number_notation.h"
#include "files/binary_data.h"
#include "files/read_file.h"
#include "files/safe_write.h"
#include "files/text_lines.h"

namespace files {

// Turns the data table into lines of decimal numbers and back. Saving builds the whole text before
// the file is written; loading reads all bytes and refuses binary data before the first table
// entry changes.
std::string DataFileText(const editor::DataTable& table) {
    std::string text;
    text.reserve(table.size() * 5);
    for (const std::uint8_t value : table) {
        char digits[4];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        text.append(digits, end);
        text += kLineEnd;
    }
    return text;
}

void WriteDataFile(const std::string& path, const editor::DataTable& table) {
    WriteFileSafely(path, DataFileText(table));
}

void LoadDataText(std::string_view bytes, editor::DataTable& table) {
    std::size_t index = 0;
    ForEachTextLine(bytes, [&](std::string_view line) {
        if (index < table.size()) {
            // The mask wraps values outside a byte: 300 is stored as 44, -1 as 255.
            table[index] = static_cast<std::uint8_t>(editor::ParseNumber(line) & 0xFF);
        }
        // Counts on past the table's end; those lines are never parsed, so a bad number there
        // raises nothing.
        ++index;
    });
}

bool LoadDataFile(const std::string& path, editor::DataTable& table) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return false;
    RefuseBinaryData(*bytes, path, TextFile::Data);
    LoadDataText(*bytes, table);
    return true;
}

}  // namespace files
