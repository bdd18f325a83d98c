// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program files (.pbas): the program lines between the two markers, one per text line.

#include <string>
#include <string_view>
#include <vector>

#include "editor/editing.h"
#include "editor/program_list.h"

namespace files {

// The lines a program file holds: lines 1 to count-2 of the list, markers left out.
std::vector<std::string> ProgramFileLines(const editor::ProgramList& list);

// Writes the program file `path` (each line followed by CR LF), replacing it only when all
// of it was written; raises std::runtime_error and keeps the old file otherwise.
void WriteProgramFile(const std::string& path, const editor::ProgramList& list);

// Replaces the program by the lines of a program file's bytes: the list gets both markers
// with the end marker selected, CodeCounter and NextLabel become 0, every line longer than
// one byte is inserted in file order in front of the end marker, and labels are resolved.
// The program then counts as unchanged.
// Resolution may raise editor::ConversionError or editor::LabelRangeError; the loaded lines
// stay in the list then.
void LoadProgramText(std::string_view bytes, editor::ProgramList& list, editor::EditorState& state);

// Loads the program file `path` as above. False, with nothing changed, when the file does
// not open; std::runtime_error, with nothing changed, when it opens but cannot be read, is
// no file (files::NotAFileError) or holds binary data (binary_data.h).
bool LoadProgramFile(const std::string& path, editor::ProgramList& list,
                     editor::EditorState& state);

}  // namespace files
