// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a program line back into the click that makes it: which command row, and what was
// typed into its parameter field. A line reads only when a click composes exactly it (a jump
// line's address byte excepted, which label resolution writes); what does not read is
// refused with the reason. Pasted text and the lines loaded for a replacement go through it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editing.h"

namespace editor {

enum class LineProblem {
    None,
    NotUtf8,             // the bytes are no UTF-8 text
    Marker,              // the start or the end marker
    NoProgramLine,       // no code line, label line or remark line
    UnknownOpcode,       // detail: the first four bytes
    BadParameterDigits,  // bytes 5 and 6 are no two upper-case hexadecimal digits
    WrongCommandText,    // detail: the command text the opcode's row writes
    TextAfterCommand,    // detail: the command text, which takes no value
    DigitsNotValue,      // detail: the digits the value gives
    BadNumber,           // detail: the conversion's message
    NoColon,             // a jump line that does not end in ":"
    BadLabelNumber,      // detail: the label number's text
};

struct LineReading {
    int row = -1;               // the command row (a button's Tag); -1 when refused
    std::string parameterText;  // the field's text (label lines: the label number)
    LineProblem problem = LineProblem::None;
    std::string detail;

    bool read() const { return problem == LineProblem::None; }
};

LineReading ReadProgramLine(std::string_view line);

// The line that clicking the read line's command composes now, with `table` for a jump.
std::string ComposeReadLine(const LineReading& reading, const LabelTable& table);

// A pasted text: its lines end at CR LF, LF or CR; lines that hold only blanks are left out.
struct PastedText {
    std::vector<LineReading> lines;  // every line when all read
    // The first line that does not read: its number in the text (from 1), its bytes and why.
    std::size_t refusedLineNumber = 0;
    std::string refusedLine;
    LineReading refusal;

    bool read() const { return refusedLineNumber == 0; }
};

PastedText ReadPastedText(std::string_view text);

}  // namespace editor
