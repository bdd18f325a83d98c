// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace editor {
namespace {

bool IsUpperHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The limits are tried in rising order and each includes its own last row, so the first that fits
// decides: row 17 is past 15 and within 19, which gives LabelInEdit5. The two rows without an
// opcode get no case of their own and take the kind of the range they lie in.
ParameterKind KindOfRow(int row) {
    if (row <= 3) return ParameterKind::NumberInEdit1;
    if (row <= 7) return ParameterKind::NumberInEdit2;
    if (row <= 11) return ParameterKind::NumberInEdit3;
    if (row <= 15) return ParameterKind::NumberInEdit4;
    if (row <= 19) return ParameterKind::LabelInEdit5;
    if (row <= 23) return ParameterKind::LabelInEdit6;
    if (row <= 56) return ParameterKind::None;
    return ParameterKind::TextInEdit7;
}

TEST(CommandTable, EveryRowHasAnOpcodeOrFourteenSpacesAndTheKindOfItsRange) {
    std::set<std::string_view> opcodes;
    for (int row = 0; row < kCommandCount; ++row) {
        const CommandRow& command = CommandTable(row);
        SCOPED_TRACE(row);
        EXPECT_EQ(command.parameterKind, KindOfRow(row));
        if (row == kLabelRow || row == kRemarkRow) {
            // Blank rows leave the loop body here, because they would fail the checks of the four
            // characters and, sharing one text, would count as an opcode used twice.
            EXPECT_EQ(command.opcodeText, std::string(14, ' '));
            continue;
        }
        // Asserted rather than expected, so that a shorter text ends the test before characters 2
        // and 3 are read.
        ASSERT_EQ(command.opcodeText.size(), 4u);
        EXPECT_EQ(command.opcodeText.substr(0, 2), "0x");
        EXPECT_TRUE(IsUpperHexDigit(command.opcodeText[2]) &&
                    IsUpperHexDigit(command.opcodeText[3]));
        EXPECT_TRUE(opcodes.insert(command.opcodeText).second) << "opcode used twice";
    }
}

TEST(CommandTable, RowsAsTheButtonsShowThem) {
    struct Row {
        int tag;
        std::string_view opcode;
        std::string_view mnemonic;
    };
    const Row rows[] = {
        {0, "0x01", "A = "},
        {7, "0x0B", "Pulldown = "},
        {11, "0x13", "A = A OR "},
        {12, "0x18", "Delay \xC2\xB5s = "},
        {16, "              ", "Label L"},
        {17, "0x20", "Goto L"},
        {18, "0x21", "Gosub L"},
        {23, "0x26", "D*Goto L"},
        {24, "0x28", "A = A + 1"},
        {42, "0x3A", "A = [B+]"},
        {56, "0x4A", "Nop"},
        {57, "              ", "Rem "},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CommandTable(row.tag).opcodeText, row.opcode) << row.tag;
        EXPECT_EQ(CommandTable(row.tag).mnemonic, row.mnemonic) << row.tag;
    }
    // In bytes: 6 for "Delay " with its blank, 2 for the sign and 4 for "s = ".
    EXPECT_EQ(CommandTable(12).mnemonic.size(), 12u);  // the micro sign is two bytes
}

TEST(CommandTable, RowsOutsideTheTableAreRefused) {
    EXPECT_THROW(CommandTable(-1), std::out_of_range);
    // The first row past the end, where a bound that is off by one would show.
    EXPECT_THROW(CommandTable(kCommandCount), std::out_of_range);
}

}  // namespace
}  // namespace editor
