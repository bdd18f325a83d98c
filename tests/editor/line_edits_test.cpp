// SPDX-License-Identifier: GPL-3.0-or-later
// Lines read back into their clicks, pasted, moved, cut and replaced: each edit ends in the
// list that clicking makes, with the labels resolved.

#include "editor/line_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/command_table.h"
#include "editor/number_notation.h"
#include "editor/program_list.h"

namespace editor {
namespace {

const std::string kStart(kStartMarker);
const std::string kEnd(kEndMarker);
using Lines = std::vector<std::string>;

// One line of program text with the reading expected of it. The name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct ReadCase {
    const char* name;
    std::string line;
    LineProblem problem;
    int row;             // when read
    std::string detail;  // the parameter text when read, else the problem's detail
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// ReadCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class Reading : public testing::TestWithParam<ReadCase> {};

TEST_P(Reading, GivesTheClickOrTheReason) {
    const ReadCase& c = GetParam();
    const LineReading reading = ReadProgramLine(c.line);
    EXPECT_EQ(reading.problem, c.problem);
    if (c.problem == LineProblem::None) {
        EXPECT_EQ(reading.row, c.row);
        EXPECT_EQ(reading.parameterText, c.detail);
    } else {
        // A refused line gives no row, so -1 can't be mistaken for row 0, which is a real command.
        EXPECT_EQ(reading.row, -1);
        EXPECT_EQ(reading.detail, c.detail);
    }
}

using P = LineProblem;
// The first two digits of the word choose the row and the last two are the parameter byte: 250
// must stand as FA, and -1 as FF. With a wrong byte the detail names the right digits, so "0x01FF
// A = 1" gives "01". Jumps are exempt, as 0x22FF with L0x3 shows, because their byte is an address
// that is composed anew on pasting. Where a line has several faults the earlier check names it:
// 0x4a00 is an unknown opcode, not bad digits.
INSTANTIATE_TEST_SUITE_P(
    Lines, Reading,
    testing::Values(
        ReadCase{"NoValue", "0x2800  A = A + 1", P::None, 24, ""},
        ReadCase{"Value", "0x0101  A = 1", P::None, 0, "1"},
        ReadCase{"ValueAsTyped", "0x08FF  Pout = -1", P::None, 4, "-1"},
        ReadCase{"Micro", "0x18FA  Delay \xC2\xB5s = 250", P::None, 12, "250"},
        ReadCase{"Jump", "0x2007  Goto L3:", P::None, 17, "3"},
        ReadCase{"JumpHexLabel", "0x22FF  If A=B Goto L0x3:", P::None, 19, "0x3"},
        ReadCase{"Label", "              L12:", P::None, 16, "12"},
        ReadCase{"Remark", "              Rem say \xC2\xB5", P::None, 57, "say \xC2\xB5"},
        ReadCase{"EmptyRemark", "              Rem ", P::None, 57, ""},
        ReadCase{"NotUtf8", "              Rem \xFF", P::NotUtf8, -1, ""},
        ReadCase{"Overlong", "              Rem \xC0\xAF", P::NotUtf8, -1, ""},
        ReadCase{"Marker", "        >>>", P::Marker, -1, ""},
        ReadCase{"Prose", "A = A + 1", P::NoProgramLine, -1, ""},
        ReadCase{"UpperX", "0X2800  A = A + 1", P::NoProgramLine, -1, ""},
        ReadCase{"RemarkWithoutBlank", "              Rem", P::NoProgramLine, -1, ""},
        ReadCase{"UnknownOpcode", "0x4B00  Nop", P::UnknownOpcode, -1, "0x4B"},
        ReadCase{"LowerCaseOpcode", "0x4a00  Nop", P::UnknownOpcode, -1, "0x4a"},
        ReadCase{"LowerCaseDigits", "0x01ff  A = 255", P::BadParameterDigits, -1, ""},
        ReadCase{"ShortWord", "0x28", P::BadParameterDigits, -1, ""},
        ReadCase{"OtherCommandsText", "0x2800  A = A - 1", P::WrongCommandText, -1, "A = A + 1"},
        ReadCase{"OneBlank", "0x2800 A = A + 1", P::WrongCommandText, -1, "A = A + 1"},
        ReadCase{"TextAfterNoValue", "0x2800  A = A + 1 twice", P::TextAfterCommand, -1,
                 "A = A + 1"},
        ReadCase{"DigitsOfNoValue", "0x2801  A = A + 1", P::DigitsNotValue, -1, "00"},
        ReadCase{"DigitsNotTheValue", "0x01FF  A = 1", P::DigitsNotValue, -1, "01"},
        ReadCase{"BadHexValue", "0x0100  A = 0xG1", P::BadNumber, -1,
                 "\"$G1\" is an invalid integer"},
        ReadCase{"JumpWithoutColon", "0x2000  Goto L3", P::NoColon, -1, ""},
        ReadCase{"JumpToLetters", "0x2000  Goto Labc:", P::BadLabelNumber, -1, "abc"},
        ReadCase{"JumpBeyondTable", "0x2000  Goto L256:", P::BadLabelNumber, -1, "256"},
        ReadCase{"LabelWithLeadingZero", "              L01:", P::BadLabelNumber, -1, "01"},
        ReadCase{"LabelBeyondTable", "              L300:", P::BadLabelNumber, -1, "300"},
        ReadCase{"LabelWithoutColon", "              L3", P::BadLabelNumber, -1,
                 "              L3"}),
    [](const testing::TestParamInfo<ReadCase>& param) { return param.param.name; });

TEST(PastedText, ReadsEveryLineOrRefusesTheFirstBadOne) {
    // Three kinds of line end are mixed here, CR LF, LF and a lone CR at the end. The empty line
    // and the one of two blanks are skipped, so two lines remain.
    const PastedText good = ReadPastedText("0x2800  A = A + 1\r\n\r\n  \n0x0101  A = 1\r");
    ASSERT_TRUE(good.read());
    ASSERT_EQ(good.lines.size(), 2u);
    EXPECT_EQ(good.lines[1].row, 0);

    const PastedText bad = ReadPastedText("0x2800  A = A + 1\nhello\n0x2900  A = A - 2\n");
    EXPECT_FALSE(bad.read());
    EXPECT_TRUE(bad.lines.empty());
    // Line numbers count from 1. The good first line is dropped too, so a refused text can't be
    // pasted in part.
    EXPECT_EQ(bad.refusedLineNumber, 2u);
    EXPECT_EQ(bad.refusedLine, "hello");
    EXPECT_EQ(bad.refusal.problem, LineProblem::NoProgramLine);
}

// Each test starts from a new program with the label table seeded. The fields keep their text from
// one click to the next within a test.
class LineEdits : public testing::Test {
  protected:
    void SetUp() override {
        SeedLabelTable(state.labelTable);
        NewProgram(list, state, fields);
    }
    void Click(int tag, std::size_t field = 0, const std::string& text = {}) {
        // An empty text leaves the field as it was, so a field can't be cleared through this
        // helper.
        if (!text.empty()) fields[field] = text;
        CommandClicked(tag, fields, list, state);
    }
    void Paste(const std::string& text) {
        const PastedText pasted = ReadPastedText(text);
        // A failed assertion only leaves this helper, not the test that called it; it does keep a
        // refused text from being pasted.
        ASSERT_TRUE(pasted.read()) << pasted.refusedLine;
        PasteLines(list, state, pasted.lines);
    }
    // Label 1, A = A + 1, Goto L1, End.
    void ClickLoop() {
        // The list is then: 0 start marker, 1 label, 2 "A = A + 1", 3 "Goto L1:", 4 "End", 5 end
        // marker. The tests below use these line numbers. Only code lines take an address, so L1
        // stands for address 0 and the jump reads 0x2000.
        Click(16);
        Click(24);
        Click(17, 4, "1");
        Click(55);
    }

    VectorProgramList list;
    EditorState state;
    ParameterFields fields{"", "", "", "", "", "", ""};
};

TEST_F(LineEdits, CopiedLinesPasteBackAsTheSameProgram) {
    ClickLoop();
    const Lines clicked = list.lines();
    const LabelTable table = state.labelTable;
    // All six lines are asked for, markers included, to show that the copy skips the first and the
    // last.
    const std::string copied = CopiedText(list, {0, 1, 2, 3, 4, 5});
    EXPECT_EQ(copied,
              "              L1:\r\n0x2800  A = A + 1\r\n0x2000  Goto L1:\r\n0x4900  End\r\n")
        << "the markers are left out";

    // Starting afresh makes sure that the lines and the label table compared below come from the
    // paste alone.
    NewProgram(list, state, fields);
    Paste(copied);
    EXPECT_EQ(list.lines(), clicked);
    EXPECT_EQ(state.labelTable, table);
    EXPECT_EQ(list.selected(), 5) << "the end marker, below the pasted lines";
}

TEST_F(LineEdits, APastedJumpTakesTheAddressOfItsLabelHere) {
    Click(24);
    Click(24);
    // The two code lines already there hold addresses 0 and 1 and the jump takes 2, so the label
    // behind it stands for 3. The digits 00 in the pasted text give way to 03.
    Paste("0x2000  Goto L1:\r\n              L1:\r\n");
    EXPECT_EQ(list.lines(), (Lines{kStart, "0x2800  A = A + 1", "0x2800  A = A + 1",
                                   "0x2003  Goto L1:", "              L1:", kEnd}));
}

// A Gosub to a built-in subroutine keeps the address composed for it: pasted one line after
// the other as clicks, a label line pasted first gives a later Gosub its address.
TEST_F(LineEdits, PastedLinesComposeOneAfterTheOther) {
    // FA is 250, the number of the label itself. With L250 now defined at address 0, the Gosub
    // becomes 0x2100.
    Paste("              L250:\r\n0x21FA  Gosub L250:\r\n");
    EXPECT_EQ(list.lines(), (Lines{kStart, "              L250:", "0x2100  Gosub L250:", kEnd}));
    // The reverse case: no line defines L251, so the pasted 00 is replaced by FB, which is 251.
    Paste("0x2100  Gosub L251:\r\n");
    EXPECT_EQ(list.lines()[3], "0x21FB  Gosub L251:");
}

TEST_F(LineEdits, PasteCountsCodeLinesAsClicksDo) {
    Paste("0x2800  A = A + 1\r\n              L1:\r\n              Rem x\r\n0x4900  End\r\n");
    // Two of the four lines are code; the label and the remark are not counted.
    EXPECT_EQ(state.codeCounter, 2);
    EXPECT_TRUE(state.programChanged);
}

TEST_F(LineEdits, NothingIsPastedBeforeTheStartMarker) {
    list.select(0);
    Paste("0x2800  A = A + 1\r\n");
    EXPECT_EQ(list.lines(), (Lines{kStart, kEnd}));
}

TEST_F(LineEdits, MovedLinesTakeTheirJumpsAlong) {
    ClickLoop();  // L1 at address 0
    // A = A + 1 up, over the label: the label's address becomes 1.
    EXPECT_EQ(MoveLines(list, state, {2}, -1), (std::vector<int>{1}));
    // "A = A + 1" now has address 0 and the label follows it, so L1 is 1 and the jump changes from
    // 0x2000 to 0x2001. The result of the move is the new place of the line, 1.
    EXPECT_EQ(list.lines(), (Lines{kStart, "0x2800  A = A + 1",
                                   "              L1:", "0x2001  Goto L1:", "0x4900  End", kEnd}));
    // At the top nothing moves, and the markers never do.
    EXPECT_TRUE(MoveLines(list, state, {1, 2}, -1).empty());
    EXPECT_TRUE(MoveLines(list, state, {0}, 1).empty());
    EXPECT_TRUE(MoveLines(list, state, {4}, 1).empty());
    // Two lines apart go down together.
    EXPECT_EQ(MoveLines(list, state, {1, 3}, 1), (std::vector<int>{2, 4}));
    // Each of the two lines changes places with the one below it. The label is back in front of
    // all code, so the jump reads 0x2000 again.
    EXPECT_EQ(list.lines(), (Lines{kStart, "              L1:", "0x2800  A = A + 1", "0x4900  End",
                                   "0x2000  Goto L1:", kEnd}));
}

TEST_F(LineEdits, DroppedLinesGoInFrontOfTheLineUnderThem) {
    ClickLoop();
    EXPECT_EQ(MoveLinesTo(list, state, {3, 1}, 5), (std::vector<int>{3, 4}));
    EXPECT_EQ(list.lines(), (Lines{kStart, "0x2800  A = A + 1", "0x4900  End",
                                   "              L1:", "0x2002  Goto L1:", kEnd}));
    EXPECT_TRUE(MoveLinesTo(list, state, {3, 4}, 3).empty()) << "dropped where they are";
    EXPECT_TRUE(MoveLinesTo(list, state, {3}, 0).empty()) << "not before the start marker";
}

TEST_F(LineEdits, CutRemovesTheLinesAndSelectsTheNextOne) {
    ClickLoop();
    // The numbers may come in any order and may include markers: only 2 and 4 are cut, both
    // counted in the list before the cut.
    EXPECT_TRUE(CutLines(list, state, {2, 4, 0, 5}));
    EXPECT_EQ(list.lines(), (Lines{kStart, "              L1:", "0x2000  Goto L1:", kEnd}));
    EXPECT_EQ(list.selected(), 2);
    EXPECT_FALSE(CutLines(list, state, {0, 3})) << "only markers";
}

TEST_F(LineEdits, ReplaceComposesTheClickInPlace) {
    ClickLoop();
    // The selection is put on another line than the one replaced, to show that ReplaceLine goes by
    // its index and leaves the selection alone.
    list.select(5);
    const LineReading loaded = ReadCodeLineAt(list, 2);
    ASSERT_TRUE(loaded.read());
    EXPECT_EQ(loaded.row, 24);
    // ReadProgramLine accepts a label line, but here only code lines count, since only they can be
    // replaced.
    EXPECT_EQ(ReadCodeLineAt(list, 1).problem, LineProblem::NoProgramLine) << "a label line";

    fields[0] = "7";
    ASSERT_TRUE(ReplaceLine(list, state, 2, 0, fields));
    EXPECT_EQ(list.lines()[2], "0x0107  A = 7");
    EXPECT_EQ(list.selected(), 5);
    // A code line can't be turned into a label either, as the row must be one with an opcode.
    EXPECT_FALSE(ReplaceLine(list, state, 2, kLabelRow, fields));
    EXPECT_FALSE(ReplaceLine(list, state, 5, 0, fields)) << "the end marker";
    fields[0] = "0xG";
    // The number is converted before the list is touched, so the exception leaves the old line in
    // place.
    EXPECT_THROW(ReplaceLine(list, state, 2, 0, fields), ConversionError);
    EXPECT_EQ(list.lines()[2], "0x0107  A = 7");
}

}  // namespace
}  // namespace editor
