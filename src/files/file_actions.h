// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Open and Save after the user has confirmed a file in the dialog.

#include "editor/editing.h"
#include "editor/program_list.h"
#include "files/data_file.h"
#include "files/file_choice.h"

namespace files {

// Reads the chosen program or data file. False, with nothing changed, when it does not
// open. May raise std::runtime_error (read error), editor::ConversionError and
// editor::LabelRangeError.
bool OpenChosenFile(const FileChoice& choice, editor::ProgramList& list, editor::EditorState& state,
                    editor::DataTable& dataTable);

// Writes the program or the data table to the chosen file; std::runtime_error on failure,
// with the previous file kept.
void SaveChosenFile(const FileChoice& choice, const editor::ProgramList& list,
                    const editor::DataTable& dataTable);

}  // namespace files
