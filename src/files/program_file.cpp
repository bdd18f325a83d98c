// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/program_file.h"

#include "editor/label_resolution.h"
#include "files/binary_data.h"
#include "files/read_file.h"
#include "files/safe_write.h"
#include "files/text_lines.h"

namespace files {
namespace {

// Blank lines and lines of a single byte are no program lines.
bool IsProgramLine(std::string_view line) {
    return line.size() > 1;
}

// Inserts in front of the selected end marker and moves the selection along with it, so repeated
// calls keep file order: with the marker at 1, the first line goes to 1 and the marker to 2.
void AppendAtSelection(editor::ProgramList& list, std::string_view line) {
    const int at = list.selected();
    list.insert(at, std::string(line));
    list.select(at + 1);  // the end marker stays selected
}

}  // namespace

std::vector<std::string> ProgramFileLines(const editor::ProgramList& list) {
    std::vector<std::string> lines;
    const int last = list.count() - 2;
    for (int i = 1; i <= last; ++i)
        lines.push_back(list.line(i));
    return lines;
}

void WriteProgramFile(const std::string& path, const editor::ProgramList& list) {
    WriteFileSafely(path, JoinTextLines(ProgramFileLines(list)));
}

void LoadProgramText(std::string_view bytes, editor::ProgramList& list,
                     editor::EditorState& state) {
    editor::ResetProgramList(list);
    state.codeCounter = 0;
    state.nextLabel = 0;
    ForEachTextLine(bytes, [&list](std::string_view line) {
        if (IsProgramLine(line)) AppendAtSelection(list, line);
    });
    // Cleared before label resolution, so the flag is already false if that throws.
    state.programChanged = false;
    editor::LabelKorrektur(list, state.labelTable);
}

bool LoadProgramFile(const std::string& path, editor::ProgramList& list,
                     editor::EditorState& state) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return false;
    // Has to come before LoadProgramText, which resets the list: a refused file leaves the current
    // program standing.
    RefuseBinaryData(*bytes, path, TextFile::Program);
    LoadProgramText(*bytes, list, state);
    return true;
}

}  // namespace files
