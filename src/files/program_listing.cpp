// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/program_listing.h"

#include "files/safe_write.h"

namespace files {

namespace {

constexpr const char* kLineEnd = "\r\n";

}  // namespace

std::string ListingText(const std::vector<std::string>& heading,
                        const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : heading)
        text += line + kLineEnd;
    // Added even without a heading, so the text then starts with CR LF. Heading "A" and line "B"
    // give A, CR LF, CR LF, B, CR LF: eight bytes.
    text += kLineEnd;
    for (const std::string& line : lines)
        text += line + kLineEnd;
    return text;
}

void WriteListingFile(const std::string& path, const std::vector<std::string>& heading,
                      const std::vector<std::string>& lines) {
    // The whole text is built in memory before the target is touched.
    WriteFileSafely(path, ListingText(heading, lines));
}

}  // namespace files
