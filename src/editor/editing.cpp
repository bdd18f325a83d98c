// SPDX-License-Identifier: GPL-3.0-or-later
// Composing a line from a command row and the parameter fields, inserting it at the
// selection, deleting the selected line, and starting a new program.

#include "editor/editing.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "editor/command_table.h"
#include "editor/label_range.h"
#include "editor/label_resolution.h"
#include "editor/number_notation.h"

namespace editor {
namespace {

constexpr int kDeleteKey = 46;
constexpr int kFirstBuiltInLabel = 240;
constexpr std::size_t kLabelField = 4;   // Edit5
constexpr std::size_t kJumpField = 5;    // Edit6
constexpr std::size_t kRemarkField = 6;  // Edit7
constexpr std::string_view kLabelLineStart = "              L";

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// A program line is one line of the program file, so each CR and LF typed or pasted into a
// field is composed as a blank: a saved program then reads back to the same lines.
std::string LineBreaksAsBlanks(std::string text) {
    std::replace_if(text.begin(), text.end(), IsLineBreak, ' ');
    return text;
}

ParameterFields LineBreaksAsBlanks(const ParameterFields& fields) {
    ParameterFields composed;
    std::transform(fields.begin(), fields.end(), composed.begin(),
                   [](const std::string& text) { return LineBreaksAsBlanks(text); });
    return composed;
}

std::uint8_t LowByte(std::int64_t value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

// The value whose low 8 bits become the parameter byte: a number, or a label's address.
std::int64_t ParameterValue(ParameterKind kind, const ParameterFields& fields,
                            const LabelTable& table) {
    const std::int32_t number = ParseNumber(fields[FieldIndexOf(kind)]);
    if (TakesLabel(kind)) return table[LabelIndex(number)];
    return number;
}

std::string ComposeCodeLine(const CommandRow& row, const ParameterFields& fields,
                            const LabelTable& table) {
    std::string line(row.opcodeText);
    if (!TakesField(row.parameterKind)) {
        line += "00  ";
        line += row.mnemonic;
        return line;
    }
    line += HexByte(ParameterValue(row.parameterKind, fields, table));
    line += "  ";
    line += row.mnemonic;
    line += fields[FieldIndexOf(row.parameterKind)];
    if (TakesLabel(row.parameterKind)) line += ':';
    return line;
}

// previousText: Edit5 as composed; fields: the fields that show the new label number.
void DefineLabel(const std::string& previousText, ParameterFields& fields, ProgramList& list,
                 EditorState& state) {
    const auto previous = static_cast<std::uint16_t>(ParseNumber(previousText));
    const int label = previous + 1;
    const std::size_t entry = LabelIndex(label);  // refused before anything changes
    state.nextLabel = label;
    fields[kLabelField] = std::to_string(label);
    fields[kJumpField] = fields[kLabelField];
    state.currentLine = std::string(kLabelLineStart) + fields[kLabelField] + ":";
    ZeileEinfuegen(list, state.currentLine, state);
    --state.codeCounter;
    state.labelTable[entry] = LowByte(state.codeCounter);
}

void AddRemark(const ParameterFields& fields, ProgramList& list, EditorState& state) {
    const CommandRow& row = CommandTable(kRemarkRow);
    state.currentLine =
        std::string(row.opcodeText) + std::string(row.mnemonic) + fields[kRemarkField];
    ZeileEinfuegen(list, state.currentLine, state);
    --state.codeCounter;
}

}  // namespace

void SeedLabelTable(LabelTable& table) {
    for (int label = kFirstBuiltInLabel; label < static_cast<int>(table.size()); ++label) {
        table[static_cast<std::size_t>(label)] = static_cast<std::uint8_t>(label);
    }
}

void CommandClicked(int tag, ParameterFields& fields, ProgramList& list, EditorState& state) {
    const CommandRow& row = CommandTable(tag);
    const ParameterFields composed = LineBreaksAsBlanks(fields);
    if (tag == kLabelRow) {
        DefineLabel(composed[kLabelField], fields, list, state);
    } else if (tag == kRemarkRow) {
        AddRemark(composed, list, state);
    } else {
        state.currentLine = ComposeCodeLine(row, composed, state.labelTable);
        ZeileEinfuegen(list, state.currentLine, state);
    }
}

std::string ComposedCodeLine(int tag, const ParameterFields& fields, const LabelTable& table) {
    return ComposeCodeLine(CommandTable(tag), LineBreaksAsBlanks(fields), table);
}

void ZeileEinfuegen(ProgramList& list, const std::string& line, EditorState& state) {
    const int selected = list.selected();
    if (selected > 0 && selected < list.count()) {
        list.insert(selected, line);
        state.programChanged = true;
        list.scrollToEnd();
        list.select(selected + 1);
    }
    ++state.codeCounter;
    LabelKorrektur(list, state.labelTable);
}

bool DeleteKeyPressed(ProgramList& list, EditorState& state, int keyCode) {
    const int selected = list.selected();
    if (keyCode != kDeleteKey || selected <= 0 || selected + 1 >= list.count()) return false;
    list.remove(selected);
    state.programChanged = true;
    list.select(selected);
    LabelKorrektur(list, state.labelTable);
    return true;
}

void NewProgram(ProgramList& list, EditorState& state, ParameterFields& fields) {
    ResetProgramList(list);
    state.codeCounter = 0;
    state.nextLabel = 0;
    state.programChanged = false;
    fields[kLabelField] = "0";
    fields[kJumpField] = "1";
}

}  // namespace editor
