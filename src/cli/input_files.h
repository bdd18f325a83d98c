// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program and data files read as the window's Open reads them, with what a script needs
// beyond it: a file that does not open, is too large, holds bytes no text file holds (a
// NUL), or has a line that the editor cannot read is refused at once, before anything goes
// to the board, with the file's name and the line. Raised as CliError (file).

#include <string>

#include "editor/program_list.h"
#include "files/data_file.h"

namespace cli {

// The program with its labels resolved, as Open leaves it in the list; every code line's
// instruction word readable.
editor::VectorProgramList ReadProgram(const std::string& path);

// The data table of a data file, from a table of zeros.
editor::DataTable ReadDataTable(const std::string& path);

}  // namespace cli
