// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 58 program commands that the command buttons add to a program. A button's Tag is
// the row number.

#include <cstddef>
#include <string_view>

namespace editor {

// Where a command row's parameter comes from: none, or the parameter field Edit1 to Edit7
// whose number the kind carries.
enum class ParameterKind {
    None = 0,           // the line's parameter byte is 00
    NumberInEdit1 = 1,  // "A = " to "D = "
    NumberInEdit2 = 2,  // "Pout = " to "Pulldown = "
    NumberInEdit3 = 3,  // "PWM1 = " to "A = A OR "
    NumberInEdit4 = 4,  // the four delays
    LabelInEdit5 = 5,   // "Label L" to "If A=B Goto L"
    LabelInEdit6 = 6,   // "If A>B Goto L" to "D*Goto L"
    TextInEdit7 = 7,    // "Rem "
};

// Whether the row takes its parameter from one of the fields.
constexpr bool TakesField(ParameterKind kind) {
    return kind != ParameterKind::None;
}

// Whether the field holds a label number: the parameter byte is the label's address, and
// the line names the label.
constexpr bool TakesLabel(ParameterKind kind) {
    return kind == ParameterKind::LabelInEdit5 || kind == ParameterKind::LabelInEdit6;
}

// The place of the kind's field among Edit1 to Edit7 (0 for Edit1), for a kind that
// TakesField.
constexpr std::size_t FieldIndexOf(ParameterKind kind) {
    return static_cast<std::size_t>(kind) - 1;
}

struct CommandRow {
    std::string_view opcodeText;  // "0x" + two upper-case hex digits, or 14 spaces
    std::string_view mnemonic;    // trailing spaces belong to it
    ParameterKind parameterKind;
};

inline constexpr int kCommandCount = 58;
inline constexpr int kLabelRow = 16;
inline constexpr int kRemarkRow = 57;

// Throws std::out_of_range for a row outside 0 to 57.
const CommandRow& CommandTable(int row);

}  // namespace editor
