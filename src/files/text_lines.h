// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text files as lines of bytes: a line ends at CR LF, LF or CR; written lines end in CR LF.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

inline constexpr std::string_view kLineEnd = "\r\n";

// The lines of a text file, as a line-by-line reader sees them until the end of the file:
// at least one line (an empty file reads as one empty line), and a line end at the very
// end of the text starts no further line. Bytes are kept exactly.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// The same lines, handed one by one to `take`, without copying them first.
void ForEachTextLine(std::string_view bytes, const std::function<void(std::string_view)>& take);

// Every line followed by CR LF, byte for byte.
std::string JoinTextLines(const std::vector<std::string>& lines);

}  // namespace files
