// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/command_table.h"

#include <array>
#include <stdexcept>
#include <string>

namespace editor {
namespace {

// Holds the fixed table from which program lines are composed, and hands out its rows by number.
// The composing code appends a parameter byte and the mnemonic to a row's opcode text, and the
// row's kind selects the field the parameter is read from. Label and remark rows carry blanks in
// place of an opcode.
constexpr std::string_view kNoOpcode = "              ";  // label and remark rows

// The position is the row number, so kLabelRow (16) and kRemarkRow (57) must move with their rows.
// Opcodes have gaps and cannot be worked out from the row: row 7 is 0x0B, row 8 is 0x10. A list
// shorter than kCommandCount still compiles and leaves empty rows at the end.
constexpr std::array<CommandRow, kCommandCount> kRows{{
    {"0x01", "A = ", 1},
    {"0x02", "B = ", 1},
    {"0x03", "C = ", 1},
    {"0x04", "D = ", 1},
    {"0x08", "Pout = ", 2},
    {"0x09", "Pdir = ", 2},
    {"0x0A", "Pullup = ", 2},
    {"0x0B", "Pulldown = ", 2},
    {"0x10", "PWM1 = ", 3},
    {"0x11", "PWM2 = ", 3},
    {"0x12", "A = A AND ", 3},
    {"0x13", "A = A OR ", 3},
    {"0x18", "Delay \xC2\xB5s = ", 4},
    {"0x19", "Delay ms = ", 4},
    {"0x1A", "Delay s = ", 4},
    {"0x1B", "Delay min = ", 4},
    {kNoOpcode, "Label L", 5},
    {"0x20", "Goto L", 5},
    {"0x21", "Gosub L", 5},
    {"0x22", "If A=B Goto L", 5},
    {"0x23", "If A>B Goto L", 6},
    {"0x24", "If A<B Goto L", 6},
    {"0x25", "C*Goto L", 6},
    {"0x26", "D*Goto L", 6},
    {"0x28", "A = A + 1", 0},
    {"0x29", "A = A - 1", 0},
    {"0x2A", "A = A + B", 0},
    {"0x2B", "A = A - B", 0},
    {"0x2C", "A = A * B", 0},
    {"0x2D", "A = A / B", 0},
    {"0x2E", "A = A And B", 0},
    {"0x2F", "A = A Or B", 0},
    {"0x30", "A = A Xor B", 0},
    {"0x31", "A = A Shl 1", 0},
    {"0x32", "A = A Shr 1", 0},
    {"0x33", "A = Not A", 0},
    {"0x34", "B = A", 0},
    {"0x35", "A = B", 0},
    {"0x36", "C = A", 0},
    {"0x37", "A = C", 0},
    {"0x38", "D = A", 0},
    {"0x39", "A = D", 0},
    {"0x3A", "A = [B+]", 0},
    {"0x3B", "[B+] = A", 0},
    {"0x3C", "A = AD0", 0},
    {"0x3D", "A = AD1", 0},
    {"0x3E", "A = AD2", 0},
    {"0x3F", "A = Pin", 0},
    {"0x40", "A = Pin0", 0},
    {"0x41", "Input A", 0},
    {"0x42", "Print A", 0},
    {"0x43", "PWM1 = A", 0},
    {"0x44", "PWM2 = A", 0},
    {"0x45", "Pout = A", 0},
    {"0x48", "Return", 0},
    {"0x49", "End", 0},
    {"0x4A", "Nop", 0},
    {kNoOpcode, "Rem ", 7},
}};

}  // namespace

const CommandRow& CommandTable(int row) {
    // Checked while still signed, since -1 cast to size_t would become a huge index.
    // CommandClicked looks up its row first, so a bad tag throws before the program changes.
    if (row < 0 || row >= kCommandCount) {
        throw std::out_of_range("No command row " + std::to_string(row));
    }
    return kRows[static_cast<std::size_t>(row)];
}

}  // namespace editor
