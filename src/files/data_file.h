// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Data files (.dat): the 256 values of the data table, one decimal number per line.

#include <string>
#include <string_view>

#include "editor/byte_tables.h"

namespace files {

// 256 lines, entry i on line i+1 as a decimal number 0 to 255, each ended by CR LF.
std::string DataFileText(const editor::DataTable& table);

// Writes the data file `path`, replacing it only when all of it was written; raises
// std::runtime_error and keeps the old file otherwise.
void WriteDataFile(const std::string& path, const editor::DataTable& table);

// Line i (from 0) sets entry i to the low 8 bits of ParseNumber of the line, for i below
// 256; further lines are ignored and entries beyond the last line keep their values. An
// invalid "0x" line raises editor::ConversionError; entries set before it keep their values.
void LoadDataText(std::string_view bytes, editor::DataTable& table);

// Loads the data file `path` as above. False, with nothing changed, when the file does not
// open; std::runtime_error, with nothing changed, when it opens but cannot be read, is no
// file (files::NotAFileError) or holds binary data (binary_data.h).
bool LoadDataFile(const std::string& path, editor::DataTable& table);

}  // namespace files
