// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Composing program lines from the command table and the parameter fields, inserting them
// at the selection, deleting the selected line, and starting a new program.

#include <array>
#include <stdexcept>
#include <string>

#include "editor/byte_tables.h"
#include "editor/program_list.h"
#include "messages/message.h"

namespace editor {

// Raised for a label number outside the 256 entries of the label table.
class LabelRangeError : public messages::Error {
  public:
    using messages::Error::Error;
};

struct EditorState {
    LabelTable labelTable{};
    int codeCounter = 0;      // CodeCounter
    int nextLabel = 0;        // NextLabel
    std::string currentLine;  // CurrentLine
    // Whether the program's lines were edited since it was last opened, saved or made new.
    bool programChanged = false;
};

// The texts of the parameter fields Edit1 to Edit7 (index 0 is Edit1).
using ParameterFields = std::array<std::string, 7>;

// Start-up: entries 240 to 255 address the firmware's built-in subroutines.
void SeedLabelTable(LabelTable& table);

// Button1Click: composes the line of command row `tag` and inserts it. Each CR and LF of a
// field is composed as a blank, so a program line never holds a line break; the fields keep
// their texts, except that a label definition writes the new label number into fields[4]
// and fields[5] (Edit5, Edit6).
void CommandClicked(int tag, ParameterFields& fields, ProgramList& list, EditorState& state);

// The code line that a click on command row `tag` composes from `fields` (any row but the
// label and the remark rows), without inserting it. Raises what CommandClicked raises.
std::string ComposedCodeLine(int tag, const ParameterFields& fields, const LabelTable& table);

// ZeileEinfuegen: inserts in front of the selected line, then resolves labels. An inserted
// line marks the program as changed.
void ZeileEinfuegen(ProgramList& list, const std::string& line, EditorState& state);

// ListBox1KeyDown: the Delete key (46) removes the selected program line. True if deleted;
// a deleted line marks the program as changed.
bool DeleteKeyPressed(ProgramList& list, EditorState& state, int keyCode);

// Button61Click: an empty program, not changed; Edit5 becomes "0", Edit6 "1".
void NewProgram(ProgramList& list, EditorState& state, ParameterFields& fields);

}  // namespace editor
