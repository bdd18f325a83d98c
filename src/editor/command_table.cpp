// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/command_table.h"

#include <array>
#include <stdexcept>
#include <string>

namespace editor {
namespace {

// Holds the fixed table of command rows and hands them out by row number. CommandTable checks the
// number and returns a reference into a constant array, so the reference stays valid for the whole
// run and no row is copied.
constexpr std::string_view kNoOpcode = "              ";  // label and remark rows

using Kind = ParameterKind;

// A row's position is its number, so the order must be kept: kLabelRow (16) has to meet "Label L"
// and kRemarkRow (57) "Rem ", and an inserted row shifts all rows behind it. Opcodes leave gaps
// (0x04 is followed by 0x08), so they cannot be computed from the row. One row too many does not
// compile, but one too few does: the last row then has empty texts and Kind::None.
constexpr std::array<CommandRow, kCommandCount> kRows{{
    {"0x01", "A = ", Kind::NumberInEdit1},
    {"0x02", "B = ", Kind::NumberInEdit1},
    {"0x03", "C = ", Kind::NumberInEdit1},
    {"0x04", "D = ", Kind::NumberInEdit1},
    {"0x08", "Pout = ", Kind::NumberInEdit2},
    {"0x09", "Pdir = ", Kind::NumberInEdit2},
    {"0x0A", "Pullup = ", Kind::NumberInEdit2},
    {"0x0B", "Pulldown = ", Kind::NumberInEdit2},
    {"0x10", "PWM1 = ", Kind::NumberInEdit3},
    {"0x11", "PWM2 = ", Kind::NumberInEdit3},
    {"0x12", "A = A AND ", Kind::NumberInEdit3},
    {"0x13", "A = A OR ", Kind::NumberInEdit3},
    {"0x18", "Delay \xC2\xB5s = ", Kind::NumberInEdit4},
    {"0x19", "Delay ms = ", Kind::NumberInEdit4},
    {"0x1A", "Delay s = ", Kind::NumberInEdit4},
    {"0x1B", "Delay min = ", Kind::NumberInEdit4},
    {kNoOpcode, "Label L", Kind::LabelInEdit5},
    {"0x20", "Goto L", Kind::LabelInEdit5},
    {"0x21", "Gosub L", Kind::LabelInEdit5},
    {"0x22", "If A=B Goto L", Kind::LabelInEdit5},
    {"0x23", "If A>B Goto L", Kind::LabelInEdit6},
    {"0x24", "If A<B Goto L", Kind::LabelInEdit6},
    {"0x25", "C*Goto L", Kind::LabelInEdit6},
    {"0x26", "D*Goto L", Kind::LabelInEdit6},
    {"0x28", "A = A + 1", Kind::None},
    {"0x29", "A = A - 1", Kind::None},
    {"0x2A", "A = A + B", Kind::None},
    {"0x2B", "A = A - B", Kind::None},
    {"0x2C", "A = A * B", Kind::None},
    {"0x2D", "A = A / B", Kind::None},
    {"0x2E", "A = A And B", Kind::None},
    {"0x2F", "A = A Or B", Kind::None},
    {"0x30", "A = A Xor B", Kind::None},
    {"0x31", "A = A Shl 1", Kind::None},
    {"0x32", "A = A Shr 1", Kind::None},
    {"0x33", "A = Not A", Kind::None},
    {"0x34", "B = A", Kind::None},
    {"0x35", "A = B", Kind::None},
    {"0x36", "C = A", Kind::None},
    {"0x37", "A = C", Kind::None},
    {"0x38", "D = A", Kind::None},
    {"0x39", "A = D", Kind::None},
    {"0x3A", "A = [B+]", Kind::None},
    {"0x3B", "[B+] = A", Kind::None},
    {"0x3C", "A = AD0", Kind::None},
    {"0x3D", "A = AD1", Kind::None},
    {"0x3E", "A = AD2", Kind::None},
    {"0x3F", "A = Pin", Kind::None},
    {"0x40", "A = Pin0", Kind::None},
    {"0x41", "Input A", Kind::None},
    {"0x42", "Print A", Kind::None},
    {"0x43", "PWM1 = A", Kind::None},
    {"0x44", "PWM2 = A", Kind::None},
    {"0x45", "Pout = A", Kind::None},
    {"0x48", "Return", Kind::None},
    {"0x49", "End", Kind::None},
    {"0x4A", "Nop", Kind::None},
    {kNoOpcode, "Rem ", Kind::TextInEdit7},
}};

}  // namespace

const CommandRow& CommandTable(int row) {
    // The sign is tested before the cast below: -1 as std::size_t would be a huge index, and
    // operator[] is not required to check bounds.
    if (row < 0 || row >= kCommandCount) {
        throw std::out_of_range("No command row " + std::to_string(row));
    }
    return kRows[static_cast<std::size_t>(row)];
}

}  // namespace editor
