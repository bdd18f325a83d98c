// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/text_lines.h"

namespace files {

// Cuts text into lines in one forward scan and joins lines back with CR LF. SplitTextLines copies
// the views that ForEachTextLine hands out, which point into the caller's bytes and hold only
// while those live. Joining ends every line, so text without a final line end gains one.
void ForEachTextLine(std::string_view bytes, const std::function<void(std::string_view)>& take) {
    if (bytes.empty()) {
        take({});  // an empty file still reads one (empty) line
        return;
    }
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            take(bytes.substr(start));
            return;
        }
        take(bytes.substr(start, end - start));
        // CR LF counts as one end: "a\r\nb" moves start from 0 to 3, while "a\n\rb" yields an
        // empty line between.
        const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
        start = end + (crlf ? 2 : 1);
    }
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    ForEachTextLine(bytes, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + kLineEnd.size();
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += kLineEnd;
    }
    return text;
}

}  // namespace files
