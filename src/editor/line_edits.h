// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Editing whole lines: moving the chosen lines, cutting, copying and pasting them as text in
// the program file's line format, and replacing a line in place. Each ends in a list that
// clicking could have made: moved lines keep their texts, pasted lines are composed as their
// commands' clicks compose them, one after the other, and label resolution runs after each
// change as after an insertion or a deletion. The markers never move and are never cut.
// CodeCounter counts as the clicks would: each pasted or replacing code line adds 1; moving,
// cutting and pasting label and remark lines leave it.

#include <string>
#include <vector>

#include "editor/editing.h"
#include "editor/line_reading.h"
#include "editor/program_list.h"

namespace editor {

// The program lines (between the markers) among `chosen`, in list order, each once.
std::vector<int> ProgramLinesAmong(const ProgramList& list, std::vector<int> chosen);

// Moves the chosen program lines one line up (step -1) or down (+1), each keeping its
// distance to the others; nothing moves when one of them would pass a marker. Gives where
// the lines are now (empty when nothing moved).
std::vector<int> MoveLines(ProgramList& list, EditorState& state, const std::vector<int>& chosen,
                           int step);

// Moves the chosen program lines, in their order, in front of line `before` (1 to the end
// marker's index), as a drop puts them. Gives where they are now (empty when nothing moved).
std::vector<int> MoveLinesTo(ProgramList& list, EditorState& state, const std::vector<int>& chosen,
                             int before);

// The chosen program lines as text: each line's bytes followed by CR LF.
std::string CopiedText(const ProgramList& list, const std::vector<int>& chosen);

// Removes the chosen program lines and selects the line that followed the first of them.
// False when none was chosen.
bool CutLines(ProgramList& list, EditorState& state, const std::vector<int>& chosen);

// Inserts the read lines in front of the selected line, one after the other as clicks insert
// them, each composed with the label table of its moment. Nothing happens when the start
// marker or no line is selected. Gives the number of lines inserted.
int PasteLines(ProgramList& list, EditorState& state, const std::vector<LineReading>& lines);

// Replaces program line `index` by the line that a click on code row `tag` composes from
// `fields` (the label and remark rows replace nothing). The selection stays. False when
// nothing was replaced. Raises what CommandClicked raises, before anything changes.
bool ReplaceLine(ProgramList& list, EditorState& state, int index, int tag,
                 const ParameterFields& fields);

// The command row and field text that compose program line `index`, for loading them into
// the fields; a code line only (label and remark lines are refused as NoProgramLine).
LineReading ReadCodeLineAt(const ProgramList& list, int index);

}  // namespace editor
