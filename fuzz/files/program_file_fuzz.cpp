// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a program file: read into the list, labels resolved. ConversionError and
// LabelRangeError are the expected refusals. A crash, an out-of-bounds access, a list that
// lost its markers, a dropped or added line, or a line changed anywhere but in its two
// address digits is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "editor/label_resolution.h"
#include "editor/number_notation.h"
#include "editor/program_list.h"
#include "files/program_file.h"
#include "files/text_lines.h"

namespace {

bool IsUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Resolution leaves a line as read, or puts two address digits after its first four bytes.
bool ChangedOnlyInItsAddress(const std::string& read, const std::string& now) {
    if (now == read) return true;
    const std::string rest = read.size() > 6 ? read.substr(6) : std::string();
    return now.size() == std::min<std::size_t>(read.size(), 4) + 2 + rest.size() &&
           now.compare(0, std::min<std::size_t>(read.size(), 4), read, 0, 4) == 0 &&
           IsUpperHex(now[now.size() - rest.size() - 2]) &&
           IsUpperHex(now[now.size() - rest.size() - 1]) &&
           now.compare(now.size() - rest.size(), rest.size(), rest) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> read;
    for (auto& line : files::SplitTextLines(bytes)) {
        if (line.size() > 1) read.push_back(std::move(line));
    }
    editor::VectorProgramList list;
    editor::EditorState state;
    editor::SeedLabelTable(state.labelTable);
    try {
        files::LoadProgramText(bytes, list, state);
    } catch (const editor::ConversionError&) {
    } catch (const editor::LabelRangeError&) {
    }
    const int count = list.count();
    if (count != static_cast<int>(read.size()) + 2 || list.line(0) != editor::kStartMarker ||
        list.line(count - 1) != editor::kEndMarker || list.selected() != count - 1) {
        std::abort();
    }
    for (int i = 1; i < count - 1; ++i) {
        if (!ChangedOnlyInItsAddress(read[static_cast<std::size_t>(i - 1)], list.line(i))) {
            std::abort();
        }
    }
    return 0;
}
