// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program and data files are text: one that holds bytes no text file holds (a NUL, which
// every UTF-16 text has in each ASCII character, and nearly every binary file) is refused
// before anything of it is taken, by the window and the command line alike.

#include <string>
#include <string_view>

namespace files {

bool HoldsBinaryData(std::string_view bytes);

// The two kinds of text file.
enum class TextFile { Program, Data };

// Raises messages::Error "<path>" is no program file (it holds binary data), or no data
// file, when `bytes`, read from `path`, hold binary data.
void RefuseBinaryData(std::string_view bytes, const std::string& path, TextFile kind);

}  // namespace files
