// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_actions.h"

#include "files/program_file.h"

namespace files {

// Passes a confirmed choice to the program or the data routines by its kind alone; the name is
// handed on unchecked. Opening gives the loader either the list and editor state or the data
// table, so the other stays untouched.
bool OpenChosenFile(const FileChoice& choice, editor::ProgramList& list, editor::EditorState& state,
                    editor::DataTable& dataTable) {
    if (choice.kind == FileKind::Program) return LoadProgramFile(choice.name, list, state);
    return LoadDataFile(choice.name, dataTable);
}

void SaveChosenFile(const FileChoice& choice, const editor::ProgramList& list,
                    const editor::DataTable& dataTable) {
    if (choice.kind == FileKind::Program) {
        WriteProgramFile(choice.name, list);
    } else {
        WriteDataFile(choice.name, dataTable);
    }
}

}  // namespace files
