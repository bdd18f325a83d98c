// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program's listing as a text file, a worksheet to print: its heading lines (the board,
// the file name, the date), a blank line, then the program's lines as the list shows them,
// each ended by CR LF as in program files.

#include <string>
#include <vector>

namespace files {

std::string ListingText(const std::vector<std::string>& heading,
                        const std::vector<std::string>& lines);

// Writes it to `path` as WriteFileSafely does (a device or pipe there is refused).
void WriteListingFile(const std::string& path, const std::vector<std::string>& heading,
                      const std::vector<std::string>& lines);

}  // namespace files
