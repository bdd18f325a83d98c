// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/label_resolution.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/number_notation.h"
#include "editor/program_list.h"

namespace editor {
namespace {

using Lines = std::vector<std::string>;

// Runs LabelKorrektur on small programs and compares the label table and the rewritten lines. It
// works in two passes: the first counts code lines from the top and stores that count for each
// label line it meets, the second writes the table entry into the address digits of the jump
// lines. Errors leave the work done so far in place, so the failure tests check both what was
// written above the bad line and what was left below. The table lasts across several resolutions
// within one test.
const std::string kStart(kStartMarker);
const std::string kEnd(kEndMarker);
const std::string kCode = "0x2800  A = A + 1";

std::string Label(const std::string& number) {
    return "              L" + number + ":";
}

class Resolution : public testing::Test {
  protected:
    void SetUp() override { SeedLabelTable(table); }

    // Resolves the program given as the lines between the markers.
    void Resolve(const Lines& program) {
        Lines lines{kStart};
        lines.insert(lines.end(), program.begin(), program.end());
        lines.push_back(kEnd);
        // The list member is replaced before the call, so Program() shows the partly rewritten
        // lines even when LabelKorrektur throws.
        list = VectorProgramList(lines, static_cast<int>(lines.size()) - 1);
        LabelKorrektur(list, table);
    }
    // Cuts off both markers and therefore needs a list of at least two lines, which Resolve
    // guarantees.
    Lines Program() const {
        const Lines& all = list.lines();
        return Lines(all.begin() + 1, all.end() - 1);
    }

    VectorProgramList list;
    LabelTable table{};
};

// Label 2 stands below four code lines, two of them jumps, and gets 4. The first jump can take
// that address because the table is complete before the first rewrite. The old digits FF and 77
// have no influence.
TEST_F(Resolution, BackwardAndForwardJumpsGetTheirLabelsAddress) {
    Resolve({"0x2000  Goto L2:", kCode, Label("1"), kCode, "0x20FF  Goto L1:", Label("2"),
             "0x2277  If A=B Goto L2:"});
    EXPECT_EQ(table[1], 2);
    EXPECT_EQ(table[2], 4);  // jump lines are code lines too
    EXPECT_EQ(Program(), (Lines{"0x2004  Goto L2:", kCode, Label("1"), kCode,
                                "0x2002  Goto L1:", Label("2"), "0x2204  If A=B Goto L2:"}));
}

// Labels are stored from top to bottom, so a second label 5 overwrites the first. With one code
// line between them the entry ends as 1, not 0.
TEST_F(Resolution, LabelAboveAllCodeHasAddressZeroAndTheLowerOfTwoEqualLabelsWins) {
    Resolve({Label("5"), kCode, "0x2600  D*Goto L5:"});
    EXPECT_EQ(table[5], 0);
    Resolve({Label("5"), kCode, Label("5"), "0x2600  D*Goto L5:"});
    EXPECT_EQ(table[5], 1);
    EXPECT_EQ(Program().back(), "0x2601  D*Goto L5:");
}

// Label 1 has 255 code lines above it and gets FF. Label 2 has 256 and wraps to 00. The jumps sit
// at 258 and 259 because the two label lines also take an index.
TEST_F(Resolution, AddressesAreTheLowByteOfTheCodeLineCount) {
    Lines program(255, kCode);
    program.push_back(Label("1"));  // above the 256th code line
    program.push_back(kCode);
    program.push_back(Label("2"));  // above the 257th code line
    program.push_back("0x2000  Goto L1:");
    program.push_back("0x20AA  Goto L2:");
    Resolve(program);
    EXPECT_EQ(table[1], 0xFF);
    EXPECT_EQ(table[2], 0x00);
    EXPECT_EQ(Program()[258], "0x20FF  Goto L1:");
    EXPECT_EQ(Program()[259], "0x2000  Goto L2:");
}

// The exemption depends on opcode 21 and the address already in the line, not on the label number.
// "Gosub L7" with F5 is kept, while "Gosub L240" with E5 is moved to 02 and so is the Goto with
// F0. "Gosub L241" receives F1 from the seeded table.
TEST_F(Resolution, GosubWithAddressF0ToFFIsLeftAlone) {
    Resolve({kCode, kCode, Label("240"), "0x21F0  Gosub L240:", "0x20F0  Goto L240:",
             "0x21F5  Gosub L7:", "0x21E5  Gosub L240:", "0x2100  Gosub L241:"});
    EXPECT_EQ(Program(),
              (Lines{kCode, kCode, Label("240"), "0x21F0  Gosub L240:", "0x2002  Goto L240:",
                     "0x21F5  Gosub L7:", "0x2102  Gosub L240:", "0x21F1  Gosub L241:"}));
}

// Without a label line, 9 keeps the 0x42 set by hand and 250 its seeded FA. Jump numbers may be
// written in hex: "0x3" and "$3" both find label 3.
TEST_F(Resolution, JumpsToLabelsWithoutALineTakeTheTableEntry) {
    table[9] = 0x42;
    Resolve({"0x2000  Goto L9:", "0x2000  Goto L250:", "0x2000  Goto L0x3:"});
    EXPECT_EQ(Program(), (Lines{"0x2042  Goto L9:", "0x20FA  Goto L250:", "0x2000  Goto L0x3:"}));
    Resolve({kCode, Label("3"), "0x2000  Goto L0x3:", "0x2000  Goto L$3:"});
    EXPECT_EQ(Program()[2], "0x2001  Goto L0x3:");
    EXPECT_EQ(Program()[3], "0x2001  Goto L$3:");
}

// Counting code lines compares the prefix with its case, so "0X" lines add nothing and label 1
// stays at 0. Reading the opcode accepts both cases, so the "0X20" line is still rewritten.
TEST_F(Resolution, UpperCaseXLinesTakeNoAddressButAreStillJumps) {
    Resolve({"0X2800  A = A + 1", Label("1"), "0X2099  Goto L1:", "0x2099  Goto L1:"});
    EXPECT_EQ(table[1], 0);
    EXPECT_EQ(Program(),
              (Lines{"0X2800  A = A + 1", Label("1"), "0X2000  Goto L1:", "0x2000  Goto L1:"}));
}

// The remark contains an opcode and a label, but begins with blanks. 0x1F and 0x27 lie directly
// outside 0x20 to 0x26 and show where the jump opcodes end.
TEST_F(Resolution, RemarksAndOtherCodeLinesAreNeverRewritten) {
    const Lines program{"              Rem 0x2000 Goto L1:",
                        kCode,
                        Label("1"),
                        "0x1F00  no jump L1:",
                        "0x2700  no jump L1:",
                        "0x1805  Delay \xC2\xB5s = 5"};
    Resolve(program);
    EXPECT_EQ(table[1], 1);
    EXPECT_EQ(Program(), program);
}

// The two address digits are replaced without being read, so "zz" raises nothing. The bytes after
// them are carried over unchanged.
TEST_F(Resolution, OnlyTheAddressBytesChange) {
    Resolve({kCode, Label("1"), "0x20zz\xC2\xB5 Goto L1:"});
    EXPECT_EQ(Program()[2], "0x2001\xC2\xB5 Goto L1:");
}

// The single line stands where a marker would be and is not treated as program. If it were read as
// a jump, its label "x" would raise.
TEST_F(Resolution, ListsWithoutProgramLinesAreLeftAlone) {
    for (const Lines& lines : {Lines{}, Lines{"0x2000  Goto Lx:"}, Lines{kStart, kEnd}}) {
        list = VectorProgramList(lines);
        EXPECT_NO_THROW(LabelKorrektur(list, table));
        EXPECT_EQ(list.lines(), lines);
    }
}

// A resolution that stops: the message, what was already written, what was not.
struct StopCase {
    // Also becomes the GoogleTest case name, so it must be unique and hold only letters and
    // digits.
    std::string name;
    Lines program;
    std::string message;
    Lines after;
    // Still 0x77, the value set before the run, when the first pass stops above label 1.
    std::uint8_t entryOfLabel1;
};

class ResolutionStops : public Resolution, public testing::WithParamInterface<StopCase> {};

// No FAIL is needed: without an exception the message stays empty and differs from the expected
// one.
TEST_P(ResolutionStops, AtTheFirstLineItCannotRead) {
    const StopCase& c = GetParam();
    table[1] = 0x77;
    std::string message;
    try {
        Resolve(c.program);
    } catch (const ConversionError& error) {
        message = std::string("ConversionError: ") + error.what();
    } catch (const LabelRangeError& error) {
        message = std::string("LabelRangeError: ") + error.what();
    }
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(Program(), c.after);
    EXPECT_EQ(table[1], c.entryOfLabel1);
}

// 99 is not the address of label 1 in the programs below, so a jump that was rewritten can be told
// from one that was not.
const std::string kStaleGoto = "0x2099  Goto L1:";

// Label numbers are read as strict integers: a trailing blank, "0b1" and 4294967296 are conversion
// errors, while 256 and -1 are valid integers and fail the range check instead. A jump line
// without a capital "L" offers its whole text up to the last byte as the number, hence the long
// quoted text.
INSTANTIATE_TEST_SUITE_P(
    Errors, ResolutionStops,
    testing::Values(
        // Pass 1 stops: the label above is written, pass 2 does not run.
        StopCase{"EmptyLabelNumber",
                 {kCode, Label("1"), kStaleGoto, Label(""), kStaleGoto},
                 "ConversionError: \"\" is an invalid integer",
                 {kCode, Label("1"), kStaleGoto, Label(""), kStaleGoto},
                 1},
        StopCase{"LabelNumberWithSpace",
                 {kCode, Label("1"), Label("2 "), kStaleGoto},
                 "ConversionError: \"2 \" is an invalid integer",
                 {kCode, Label("1"), Label("2 "), kStaleGoto},
                 1},
        StopCase{"LabelNumberAbove255",
                 {kCode, Label("1"), kStaleGoto, Label("256"), kStaleGoto},
                 "LabelRangeError: Label number 256 is out of range: labels go from 0 to 255",
                 {kCode, Label("1"), kStaleGoto, Label("256"), kStaleGoto},
                 1},
        StopCase{"NegativeLabelNumber",
                 {Label("-1"), kCode, Label("1"), kStaleGoto},
                 "LabelRangeError: Label number -1 is out of range: labels go from 0 to 255",
                 {Label("-1"), kCode, Label("1"), kStaleGoto},
                 0x77},
        // Pass 2 stops: the jumps above are written, the ones below keep their text.
        StopCase{"JumpToLetters",
                 {kCode, Label("1"), kStaleGoto, "0x2000  Goto Labc:", kStaleGoto},
                 "ConversionError: \"abc\" is an invalid integer",
                 {kCode, Label("1"), "0x2001  Goto L1:", "0x2000  Goto Labc:", kStaleGoto},
                 1},
        StopCase{"JumpWithoutL",
                 {kCode, Label("1"), kStaleGoto, "0x2000  goto 5:", kStaleGoto},
                 "ConversionError: \"0x2000  goto 5\" is an invalid integer",
                 {kCode, Label("1"), "0x2001  Goto L1:", "0x2000  goto 5:", kStaleGoto},
                 1},
        StopCase{"JumpToBinaryNotation",
                 {Label("1"), kStaleGoto, "0x2000  Goto L0b1:", kStaleGoto},
                 "ConversionError: \"0b1\" is an invalid integer",
                 {Label("1"), "0x2000  Goto L1:", "0x2000  Goto L0b1:", kStaleGoto},
                 0},
        StopCase{"BadOpcodeDigits",
                 {kCode, Label("1"), kStaleGoto, "0xG1  loaded", kStaleGoto},
                 "ConversionError: \"$G1\" is an invalid integer",
                 {kCode, Label("1"), "0x2001  Goto L1:", "0xG1  loaded", kStaleGoto},
                 1},
        StopCase{"JumpAbove255",
                 {kCode, Label("1"), kStaleGoto, "0x2300  If A>B Goto L300:", kStaleGoto},
                 "LabelRangeError: Label number 300 is out of range: labels go from 0 to 255",
                 {kCode, Label("1"), "0x2001  Goto L1:", "0x2300  If A>B Goto L300:", kStaleGoto},
                 1},
        StopCase{"JumpAboveInt32",
                 {kCode, Label("1"), "0x2000  Goto L4294967296:", kStaleGoto},
                 "ConversionError: \"4294967296\" is an invalid integer",
                 {kCode, Label("1"), "0x2000  Goto L4294967296:", kStaleGoto},
                 1}),
    [](const testing::TestParamInfo<StopCase>& param) { return param.param.name; });

// The address is written behind the four opcode bytes even if the line ends there, giving
// "0x2012". With an "L" the number lies between it and the last byte, which is empty in the three
// cases that throw.
TEST_F(Resolution, ShortJumpLinesAreReadWithinTheirBytes) {
    table[2] = 0x12;
    Resolve({"0x20", "0x21"});  // no "L": all but the last byte, "0x2", is the label number
    EXPECT_EQ(Program(), (Lines{"0x2012", "0x2112"}));
    EXPECT_THROW(Resolve({"0x20L"}), ConversionError);
    EXPECT_THROW(Resolve({"0x20L:"}), ConversionError);
    EXPECT_THROW(Resolve({"0x20L2"}), ConversionError);  // its "2" is taken as the ":"
}

}  // namespace
}  // namespace editor
