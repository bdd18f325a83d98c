// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/command_table.h"
#include "editor/number_notation.h"
#include "editor/program_list.h"

namespace editor {
namespace {

// Drives command clicks, the delete key and the New command on an in-memory program list and
// checks list, state and parameter fields together. A click reads its parameter field, composes a
// line, inserts it in front of the selected line and has the labels resolved, which may rewrite
// the addresses of jumps already in the list. A deletion resolves again in the same way. The list,
// the label table and the fields carry over from one click to the next, so the order of clicks
// within a test matters.
const std::string kStart(kStartMarker);
const std::string kEnd(kEndMarker);
constexpr int kDelete = 46;

// After SetUp the list holds the two markers with the end marker selected, so plain clicks append
// lines in order. The label field, index 4, then holds "0", which makes the first label defined
// number 1.
class Editing : public testing::Test {
  protected:
    void SetUp() override {
        // NewProgram leaves the label table as it is, so the entries for 240 to 255 have to be
        // seeded separately.
        SeedLabelTable(state.labelTable);
        NewProgram(list, state, fields);
    }
    void Click(int tag) { CommandClicked(tag, fields, list, state); }
    // The text stays in the field after the click, and a later plain Click of the same kind reads
    // it again.
    void ClickWith(int tag, std::size_t field, const std::string& text) {
        fields[field] = text;
        Click(tag);
    }

    VectorProgramList list;
    EditorState state;
    ParameterFields fields{"", "", "", "", "", "", ""};
};

using Lines = std::vector<std::string>;

// Everything a refused click must leave as it was.
struct Snapshot {
    Lines lines;
    int selected;
    int codeCounter;
    int nextLabel;
    ParameterFields fields;
    LabelTable labelTable;
    bool programChanged;
    bool operator==(const Snapshot&) const = default;
};

// The values follow the member order of Snapshot, because the aggregate is filled by position.
// Lists and table are copied, so later clicks do not alter a snapshot.
Snapshot Take(const VectorProgramList& list, const EditorState& state,
              const ParameterFields& fields) {
    return {list.lines(), list.selected(),  state.codeCounter,   state.nextLabel,
            fields,       state.labelTable, state.programChanged};
}

struct ComposeCase {
    int tag;
    int field;  // index into the parameter fields, -1 for none
    std::string text;
    std::string line;
};

// Used by GoogleTest to print a failing parameter. CR and LF are written as escapes to keep that
// output on one line and make the two distinguishable.
std::ostream& operator<<(std::ostream& out, const ComposeCase& c) {
    out << "row " << c.tag << " with \"";
    for (const char byte : c.text) {
        if (byte == '\r')
            out << "\\r";
        else if (byte == '\n')
            out << "\\n";
        else
            out << byte;
    }
    return out << "\"";
}

class Composing : public Editing, public testing::WithParamInterface<ComposeCase> {};

TEST_P(Composing, AppendsTheLineInFrontOfTheSelectedEndMarker) {
    // The resolution after the insertion writes entries for labels that have a line. Label 3 has
    // none here, so a jump to it keeps address 10 and shows 0A.
    state.labelTable[3] = 10;  // no label line 3: the entry stands
    const ComposeCase& c = GetParam();
    if (c.field >= 0) fields[static_cast<std::size_t>(c.field)] = c.text;
    Click(c.tag);
    EXPECT_EQ(list.lines(), (Lines{kStart, c.line, kEnd}));
    // The new line takes index 1 and pushes the end marker to 2; the selection moves with the
    // marker.
    EXPECT_EQ(list.selected(), 2);
    EXPECT_EQ(state.currentLine, c.line);
    // The field keeps what was typed; only a label definition writes its number back.
    if (c.field >= 0 && c.tag != kLabelRow) {
        EXPECT_EQ(fields[static_cast<std::size_t>(c.field)], c.text);
    }
}

// The parameter becomes the low byte of the number in hex, while the typed text is kept in the
// line. 1000 is 0x3E8 and gives E8, 256 gives 00, -1 gives FF, and "abc" is no number and gives
// 00. For jumps the byte is the label table entry instead: label 240 gives F0 from the seeded
// table.
INSTANTIATE_TEST_SUITE_P(EveryKind, Composing,
                         testing::Values(ComposeCase{0, 0, "1", "0x0101  A = 1"},
                                         ComposeCase{3, 0, " 7", "0x0407  D =  7"},
                                         ComposeCase{1, 0, "abc", "0x0200  B = abc"},
                                         ComposeCase{4, 1, "255", "0x08FF  Pout = 255"},
                                         ComposeCase{4, 1, "256", "0x0800  Pout = 256"},
                                         ComposeCase{4, 1, "-1", "0x08FF  Pout = -1"},
                                         ComposeCase{4, 1, "0x1FF", "0x08FF  Pout = 0x1FF"},
                                         ComposeCase{8, 2, "0b101", "0x1005  PWM1 = 0b101"},
                                         ComposeCase{11, 2, "$7f", "0x137F  A = A OR $7f"},
                                         ComposeCase{12, 3, "5", "0x1805  Delay \xC2\xB5s = 5"},
                                         ComposeCase{13, 3, "1000", "0x19E8  Delay ms = 1000"},
                                         ComposeCase{17, 4, "3", "0x200A  Goto L3:"},
                                         ComposeCase{18, 4, "240", "0x21F0  Gosub L240:"},
                                         ComposeCase{19, 4, "0x3", "0x220A  If A=B Goto L0x3:"},
                                         ComposeCase{20, 5, "241", "0x23F1  If A>B Goto L241:"},
                                         ComposeCase{23, 5, "3", "0x260A  D*Goto L3:"},
                                         ComposeCase{24, -1, "", "0x2800  A = A + 1"},
                                         ComposeCase{56, -1, "", "0x4A00  Nop"},
                                         ComposeCase{57, 6, "hello \xC2\xB5",
                                                     "              Rem hello \xC2\xB5"},
                                         ComposeCase{16, -1, "", "              L1:"}));

// A program line never holds a line break, or a saved program would read back split: each
// CR and each LF of a field is composed as a blank, in the parameter digits as in the text.
INSTANTIATE_TEST_SUITE_P(
    LineBreaksAsBlanks, Composing,
    testing::Values(ComposeCase{0, 0, "\n5", "0x0105  A =  5"},
                    ComposeCase{4, 1, "\r7", "0x0807  Pout =  7"},
                    ComposeCase{8, 2, "\r\n9", "0x1009  PWM1 =   9"},
                    ComposeCase{13, 3, "1\r\n0", "0x1900  Delay ms = 1  0"},
                    ComposeCase{17, 4, "\n3", "0x200A  Goto L 3:"},
                    ComposeCase{23, 5, "\r\n3", "0x260A  D*Goto L  3:"},
                    ComposeCase{57, 6, "one\ntwo", "              Rem one two"},
                    ComposeCase{57, 6, "one\rtwo", "              Rem one two"},
                    ComposeCase{57, 6, "one\r\ntwo\r\n", "              Rem one  two  "},
                    ComposeCase{16, 4, "\r\n2", "              L3:"}));

// The counter rises for lines with an opcode, not for labels or remarks. It is not lowered by a
// deletion: after the first code line is removed one remains, yet the counter still says 2.
TEST_F(Editing, CodeCounterGrowsWithCodeLinesOnly) {
    Click(24);
    EXPECT_EQ(state.codeCounter, 1);
    Click(16);
    EXPECT_EQ(state.codeCounter, 1);
    ClickWith(57, 6, "note");
    EXPECT_EQ(state.codeCounter, 1);
    ClickWith(17, 4, "1");
    EXPECT_EQ(state.codeCounter, 2);
    ASSERT_FALSE(DeleteKeyPressed(list, state, kDelete));  // end marker selected
    list.select(1);
    ASSERT_TRUE(DeleteKeyPressed(list, state, kDelete));
    EXPECT_EQ(state.codeCounter, 2);
}

// The new number is the value of field 4 plus one, so the "77" in field 5 has no influence and is
// overwritten. "0x10" gives 17. 65536 is cut to 0 and gives 1 again, which shows that a label
// number already in use is accepted.
TEST_F(Editing, LabelDefinitionNumbersOnFromEdit5AndShowsTheNumberInEdit5AndEdit6) {
    fields[5] = "77";
    Click(16);
    EXPECT_EQ(fields[4], "1");
    EXPECT_EQ(fields[5], "1");
    Click(16);
    EXPECT_EQ(fields[4], "2");
    EXPECT_EQ(fields[5], "2");
    EXPECT_EQ(state.nextLabel, 2);
    ClickWith(16, 4, "0x10");
    ClickWith(16, 4, "65536");  // the low 16 bits of the number count
    EXPECT_EQ(list.lines(), (Lines{kStart, "              L1:", "              L2:",
                                   "              L17:", "              L1:", kEnd}));
    EXPECT_EQ(list.selected(), 5);
}

// The label goes in above both code lines, so its address by position is 0, while the counter
// stands at 2. The definition stores the counter after the resolution has run, which leaves 2 in
// the table until the next insertion resolves again.
TEST_F(Editing, NewLabelHoldsCodeCounterUntilTheNextResolution) {
    Click(24);
    Click(24);
    list.select(1);
    Click(16);
    // The resolution inside the insertion gave 0, the definition then stored CodeCounter.
    EXPECT_EQ(state.labelTable[1], 2);
    EXPECT_EQ(list.selected(), 2);
    Click(17);  // Goto L1, composed with address 2, resolved to 0 after its insertion
    EXPECT_EQ(state.labelTable[1], 0);
    EXPECT_EQ(list.lines(), (Lines{kStart, "              L1:", "0x2000  Goto L1:",
                                   "0x2800  A = A + 1", "0x2800  A = A + 1", kEnd}));
}

// A line is composed and counted before the insertion is decided, so the counter grows even when
// the list stays the same. After the two rounds it is 2, the address the label then receives.
TEST_F(Editing, NothingIsInsertedWithoutASelectionOrWithTheStartMarkerSelected) {
    for (const int selection : {-1, 0}) {
        list.select(selection);
        const int before = state.codeCounter;
        Click(24);
        EXPECT_EQ(list.lines(), (Lines{kStart, kEnd}));
        EXPECT_EQ(list.selected(), selection);
        EXPECT_EQ(state.codeCounter, before + 1);
    }
    Click(16);  // the label is still defined, only its line is dropped
    EXPECT_EQ(list.lines(), (Lines{kStart, kEnd}));
    EXPECT_EQ(fields[4], "1");
    EXPECT_EQ(state.nextLabel, 1);
    EXPECT_EQ(state.labelTable[1], 2);
}

// The selection stays on the Nop line, which moves from index 2 to 5 as three lines go in above
// it. Each new line therefore lands below the one clicked before it.
TEST_F(Editing, ClicksWithAMiddleLineSelectedInsertInClickOrderInFrontOfIt) {
    Click(24);
    Click(56);
    list.select(2);
    Click(25);
    Click(26);
    Click(27);
    EXPECT_EQ(list.lines(), (Lines{kStart, "0x2800  A = A + 1", "0x2900  A = A - 1",
                                   "0x2A00  A = A + B", "0x2B00  A = A - B", "0x4A00  Nop", kEnd}));
    EXPECT_EQ(list.selected(), 5);
}

// The program is then: start marker 0, two code lines at 1 and 2, the label at 3, its jump at 4
// and the end marker at 5. The tests below address lines by these indexes.
class Deleting : public Editing {
  protected:
    void SetUp() override {
        Editing::SetUp();
        Click(24);
        Click(25);
        Click(16);              // label 1 at address 2
        ClickWith(17, 4, "1");  // Goto L1
    }
};

TEST_F(Deleting, OnlyTheDeleteKeyOnALineBetweenTheMarkersDeletes) {
    const Lines program = list.lines();
    for (const int selection : {-1, 0, 5}) {
        list.select(selection);
        EXPECT_FALSE(DeleteKeyPressed(list, state, kDelete));
        EXPECT_EQ(list.lines(), program);
    }
    list.select(2);
    EXPECT_FALSE(DeleteKeyPressed(list, state, 45));
    EXPECT_FALSE(DeleteKeyPressed(list, state, 8));
    EXPECT_EQ(list.lines(), program);
}

// Label 1 now has one code line above it instead of two, so its jump goes from 02 to 01. The
// selection stays at index 1, now the line that followed, so the key can be pressed repeatedly.
TEST_F(Deleting, DeletingACodeLineAboveALabelMovesItsJumps) {
    EXPECT_EQ(list.line(4), "0x2002  Goto L1:");
    list.select(1);
    ASSERT_TRUE(DeleteKeyPressed(list, state, kDelete));
    EXPECT_EQ(list.selected(), 1);
    EXPECT_EQ(list.lines(),
              (Lines{kStart, "0x2900  A = A - 1", "              L1:", "0x2001  Goto L1:", kEnd}));
}

// Resolution writes table entries only where it meets a label line. With the line gone, entry 1
// stays at 2 however the code above moves, and the jump is rewritten with that same 2.
TEST_F(Deleting, ADeletedLabelKeepsItsEntryAndItsJumpsKeepTheirAddress) {
    list.select(3);
    ASSERT_TRUE(DeleteKeyPressed(list, state, kDelete));
    EXPECT_EQ(list.selected(), 3);
    EXPECT_EQ(list.line(3), "0x2002  Goto L1:");
    list.select(1);
    Click(26);  // moves code around; label 1 has no line any more
    EXPECT_EQ(state.labelTable[1], 2);
    EXPECT_EQ(list.line(4), "0x2002  Goto L1:");
}

// Fields 4 and 5 return to "0" and "1" and the others keep their text. The entry of label 10
// outlives its line, so a jump to 10 in the new program would be composed with address 1.
TEST_F(Editing, NewEmptiesTheProgramButKeepsLabelTableAndOtherFields) {
    fields = {"1", "2", "3", "4", "9", "9", "rem"};
    Click(24);
    Click(16);  // label 10 at address 1
    NewProgram(list, state, fields);
    EXPECT_EQ(list.lines(), (Lines{kStart, kEnd}));
    EXPECT_EQ(list.selected(), 1);
    EXPECT_EQ(state.codeCounter, 0);
    EXPECT_EQ(state.nextLabel, 0);
    EXPECT_EQ(fields, (ParameterFields{"1", "2", "3", "4", "0", "1", "rem"}));
    EXPECT_EQ(state.labelTable[10], 1);
    EXPECT_EQ(state.labelTable[255], 255);
}

// The mark that New, Open and closing ask about before they drop the program.
TEST_F(Editing, InsertedAndDeletedLinesMarkTheProgramChangedAndNewClearsTheMark) {
    EXPECT_FALSE(state.programChanged);
    for (const int tag : {24, kLabelRow, kRemarkRow}) {
        NewProgram(list, state, fields);
        Click(tag);
        EXPECT_TRUE(state.programChanged) << "row " << tag;
    }
    NewProgram(list, state, fields);
    EXPECT_FALSE(state.programChanged);

    Click(24);
    // Clearing the mark by hand separates the refused key presses, which must leave it false, from
    // the real deletion that sets it again.
    state.programChanged = false;  // as after saving
    list.select(2);                // the end marker
    EXPECT_FALSE(DeleteKeyPressed(list, state, kDelete));
    list.select(1);
    EXPECT_FALSE(DeleteKeyPressed(list, state, 45));
    EXPECT_FALSE(state.programChanged);
    EXPECT_TRUE(DeleteKeyPressed(list, state, kDelete));
    EXPECT_TRUE(state.programChanged);
}

// Seeding touches just the entries 240 to 255. The 7 in entry 5 and the zero in entry 239, next to
// the range, show that the rest is left alone.
TEST(SeedLabelTable, BuiltInSubroutinesAddressThemselves) {
    LabelTable table{};
    table[5] = 7;
    SeedLabelTable(table);
    EXPECT_EQ(table[5], 7);
    EXPECT_EQ(table[239], 0);
    for (int label = 240; label < 256; ++label)
        EXPECT_EQ(table[label], label);
}

struct RangeCase {
    int tag;
    std::size_t field;
    std::string text;
    std::string number;  // as the message names it
};

class LabelOutOfRange : public Editing, public testing::WithParamInterface<RangeCase> {};

// The label defined first gives the program a line, a table entry and a counter that a partly
// executed click could disturb. The snapshot is taken after the bad text is in its field, since
// that text must remain too.
TEST_P(LabelOutOfRange, IsRefusedAndChangesNothing) {
    Click(24);
    Click(16);
    const RangeCase& c = GetParam();
    fields[c.field] = c.text;
    const Snapshot before = Take(list, state, fields);
    try {
        Click(c.tag);
        FAIL() << "no LabelRangeError";
    } catch (const LabelRangeError& error) {
        const std::string message = error.what();
        // The blank after the number keeps 256 from matching a longer number such as 2560.
        EXPECT_NE(message.find("Label number " + c.number + " "), std::string::npos) << message;
        EXPECT_NE(message.find("0 to 255"), std::string::npos) << message;
    }
    EXPECT_TRUE(Take(list, state, fields) == before);
}

// A definition checks the number after cutting to 16 bits and adding one: -1 becomes 65535 and is
// reported as 65536. A jump checks the number as typed, so -1 is reported as -1.
INSTANTIATE_TEST_SUITE_P(
    DefinitionsAndJumps, LabelOutOfRange,
    testing::Values(RangeCase{16, 4, "255", "256"}, RangeCase{16, 4, "-1", "65536"},
                    RangeCase{16, 4, "0xFFFE", "65535"}, RangeCase{17, 4, "256", "256"},
                    RangeCase{18, 4, "0x100", "256"}, RangeCase{19, 4, "-1", "-1"},
                    RangeCase{20, 5, "300", "300"}, RangeCase{22, 5, "0b100000000", "256"},
                    RangeCase{23, 5, "-2147483648", "-2147483648"}));

// 254 plus one is the last valid number. Its seeded entry 255 is replaced by 0, because the label
// line has no code above it.
TEST_F(Editing, HighestLabelIsAccepted) {
    ClickWith(16, 4, "254");
    EXPECT_EQ(list.line(1), "              L255:");
    ClickWith(17, 4, "255");
    EXPECT_EQ(list.line(2), "0x2000  Goto L255:");
    EXPECT_EQ(state.labelTable[255], 0);
}

// A "0x" text with bad digits raises, unlike "abc", which counts as 0. The number is read before
// the counter, list or table is touched, so the snapshot matches. The message shows the digits in
// upper case whichever case was typed.
TEST_F(Editing, BadHexInAFieldRaisesBeforeAnythingChanges) {
    Click(24);
    for (const int tag : {4, 16, 17, 20}) {
        fields = {"0", "0xZZ", "0", "0", "0xZZ", "0xzz", ""};
        const Snapshot before = Take(list, state, fields);
        try {
            Click(tag);
            FAIL() << "no ConversionError for row " << tag;
        } catch (const ConversionError& error) {
            EXPECT_STREQ(error.what(), "\"$ZZ\" is an invalid integer");
        }
        EXPECT_TRUE(Take(list, state, fields) == before) << "row " << tag;
    }
}

// Composing reads "abc" as 0 and inserts the jump; the resolution that follows reads label numbers
// strictly and raises. By then the line is in the list, the counter is raised and the selection
// has moved on.
TEST_F(Editing, JumpToLettersIsInsertedAndItsResolutionRaises) {
    Click(24);
    list.select(1);
    fields[4] = "abc";
    try {
        Click(17);
        FAIL() << "no ConversionError";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "\"abc\" is an invalid integer");
    }
    EXPECT_EQ(list.lines(), (Lines{kStart, "0x2000  Goto Labc:", "0x2800  A = A + 1", kEnd}));
    EXPECT_EQ(state.codeCounter, 2);
    EXPECT_EQ(list.selected(), 2);
    // Deletion removes the line before resolving, so the jump that cannot be read no longer stands
    // in the way.
    list.select(1);
    EXPECT_TRUE(DeleteKeyPressed(list, state, kDelete));
}

// Inserting at or above the selected index shifts the selection by one, and inserting below leaves
// it. Removing a line above shifts it back, and removing the selected line itself gives -1.
TEST(VectorProgramList, SelectionStaysOnItsLine) {
    VectorProgramList list({"a", "b", "c"}, 1);
    list.insert(1, "x");
    EXPECT_EQ(list.selected(), 2);
    list.insert(3, "y");
    EXPECT_EQ(list.selected(), 2);
    list.remove(0);
    EXPECT_EQ(list.selected(), 1);
    list.remove(1);
    EXPECT_EQ(list.selected(), -1);
    EXPECT_EQ(list.lines(), (Lines{"x", "y", "c"}));
    EXPECT_THROW(list.insert(4, "z"), std::out_of_range);
    EXPECT_THROW(list.remove(3), std::out_of_range);
}

}  // namespace
}  // namespace editor
