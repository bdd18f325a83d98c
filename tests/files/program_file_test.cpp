// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/program_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/command_table.h"
#include "editor/label_resolution.h"
#include "editor/number_notation.h"
#include "file_helpers.h"

namespace files {
namespace {

using editor::EditorState;
using editor::ParameterFields;
using editor::VectorProgramList;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;
using Lines = std::vector<std::string>;

// Checks saving and loading of programs together with the editor state that a load changes. Before
// each test SetUp seeds the label table and starts a new program; Click() then adds lines as the
// editor's commands do, and Program() gives what stands between the two markers. LoadBytes() puts
// raw bytes through a file and returns the resulting lines, so its expected values show both the
// splitting into lines and the resolved addresses. The list's own markers are not written to the
// file.
const std::string kStart(editor::kStartMarker);
const std::string kEnd(editor::kEndMarker);
// The exact text that Click(24) adds, so clicked and loaded lines can be compared.
const std::string kCode = "0x2800  A = A + 1";

class ProgramFile : public testing::Test {
  protected:
    void SetUp() override {
        editor::SeedLabelTable(state.labelTable);
        editor::NewProgram(list, state, fields);
    }
    void Click(int tag) { editor::CommandClicked(tag, fields, list, state); }
    // Needs a list that holds at least its two markers, since the first and the last line are cut
    // off.
    Lines Program() const {
        const Lines& all = list.lines();
        return Lines(all.begin() + 1, all.end() - 1);
    }
    Lines LoadBytes(const std::string& bytes) {
        WriteBytes(folder / "in.pbas", bytes);
        EXPECT_TRUE(LoadProgramFile(folder / "in.pbas", list, state));
        return Program();
    }

    TempFolder folder;
    VectorProgramList list;
    EditorState state;
    // The texts mix decimal, hexadecimal and negative numbers; the last one ends in a two-byte
    // UTF-8 character, which must come through a file unchanged.
    ParameterFields fields{"7", "0x1FF", "-1", "1000", "0", "1", "note \xC2\xB5"};
};

TEST_F(ProgramFile, EveryCommandSurvivesSaveNewAndLoad) {
    // Takes address 0, so that the label after it does not stand at the start.
    Click(24);
    Click(16);  // label 1 at address 1
    for (int tag = 0; tag < 16; ++tag)
        Click(tag);
    Click(16);  // label 2 at address 17, jumps of kind 5 and 6 go to it
    for (int tag = 17; tag < editor::kCommandCount; ++tag)
        Click(tag);
    fields[4] = "240";
    Click(18);  // Gosub to a built-in subroutine
    fields[5] = "0x1";
    Click(21);
    const Lines saved = Program();
    // One line per click: tag 24, label 1, tags 0 to 15, label 2, the 41 tags from 17 on, and the
    // two extra clicks, 62 in all.
    ASSERT_EQ(saved.size(), 1u + 1u + 16u + 1u + 41u + 2u);
    // Indices 0 and 1 are the first code line and label 1, so index 14 is tag 12. 1000 is 0x3E8,
    // and only its low byte E8 fits into the code, while the text keeps the whole number.
    EXPECT_EQ(saved[14], "0x18E8  Delay \xC2\xB5s = 1000");
    // The label keeps the notation typed into the field, yet it resolves to address 1 like "L1".
    EXPECT_EQ(saved.back(), "0x2401  If A<B Goto L0x1:");
    const editor::LabelTable addresses = state.labelTable;

    WriteProgramFile(folder / "all.pbas", list);
    std::string expected;
    for (const auto& line : saved)
        expected += line + "\r\n";
    EXPECT_EQ(ReadBytes(folder / "all.pbas"), expected);

    editor::NewProgram(list, state, fields);
    // The table is emptied and both counters are moved off zero, so the checks after the load pass
    // only if the load sets them itself.
    state.labelTable = {};
    editor::SeedLabelTable(state.labelTable);
    state.codeCounter = 5;
    state.nextLabel = 5;
    ASSERT_TRUE(LoadProgramFile(folder / "all.pbas", list, state));
    EXPECT_EQ(Program(), saved);
    EXPECT_EQ(list.selected(), list.count() - 1);
    EXPECT_EQ(state.codeCounter, 0);
    EXPECT_EQ(state.nextLabel, 0);
    EXPECT_EQ(state.labelTable, addresses);
    EXPECT_EQ(state.labelTable[1], 1);
    EXPECT_EQ(state.labelTable[2], 17);
}

TEST_F(ProgramFile, TwoLinesMakeAFileOfExactlyTwoCrLfLines) {
    Click(24);
    Click(16);
    WriteProgramFile(folder / "two.pbas", list);
    EXPECT_EQ(ReadBytes(folder / "two.pbas"), "0x2800  A = A + 1\r\n              L1:\r\n");
    // An extra line that the load has to replace, not append to.
    Click(25);
    ASSERT_TRUE(LoadProgramFile(folder / "two.pbas", list, state));
    EXPECT_EQ(list.lines(), (Lines{kStart, kCode, "              L1:", kEnd}));
    EXPECT_EQ(list.selected(), 3);
}

TEST_F(ProgramFile, AnEmptyProgramMakesAnEmptyFile) {
    WriteProgramFile(folder / "empty.pbas", list);
    EXPECT_EQ(ReadBytes(folder / "empty.pbas"), "");
    Click(24);
    // An empty file opens successfully and clears the program, unlike a file that does not open.
    ASSERT_TRUE(LoadProgramFile(folder / "empty.pbas", list, state));
    EXPECT_EQ(list.lines(), (Lines{kStart, kEnd}));
}

TEST_F(ProgramFile, ReadsLfCrAndMixedLineEnds) {
    const Lines program{kCode, "              L1:", "0x2000  Goto L1:"};
    // The variants use LF alone, CR alone and two mixtures; the last one has no line end after its
    // final line.
    for (const std::string& bytes : {kCode + "\n              L1:\n0x2000  Goto L1:\n",
                                     kCode + "\r              L1:\r0x2000  Goto L1:\r",
                                     kCode + "\r\n              L1:\n0x2000  Goto L1:\r",
                                     kCode + "\n              L1:\r\n0x2000  Goto L1:"}) {
        // The files say 0x2000, but L1 follows one code line and so stands at address 1, which the
        // load writes into the jump.
        EXPECT_EQ(LoadBytes(bytes), (Lines{kCode, "              L1:", "0x2001  Goto L1:"}));
    }
}

TEST_F(ProgramFile, DropsBlankAndOneByteLinesAndKeepsEverythingElse) {
    const std::string bytes =
        "\r\nx\r\n" + kCode + "\r\n \r\n\n\r\xC2\xB5\r\n" + kEnd + "\r\n" + kStart + "\r\n  \r\n";
    // Length is counted in bytes: "x" and a single blank go, while the two-byte character and the
    // two blanks stay. Marker texts from the file are kept as ordinary lines between the list's
    // own markers.
    EXPECT_EQ(LoadBytes(bytes), (Lines{kCode, "\xC2\xB5", kEnd, kStart, "  "}));
    EXPECT_EQ(list.line(list.count() - 1), kEnd);
    EXPECT_EQ(list.selected(), list.count() - 1);
}

TEST_F(ProgramFile, LoadResolvesTheAddressesOfTheNewProgram) {
    // The Goto takes address 0 and the code line address 1, so L7 stands at 2 and the low byte FF
    // becomes 02.
    EXPECT_EQ(LoadBytes("0x20FF  Goto L7:\r\n" + kCode + "\r\n              L7:\r\n"),
              (Lines{"0x2002  Goto L7:", kCode, "              L7:"}));
    EXPECT_EQ(state.labelTable[7], 2);
}

TEST_F(ProgramFile, AFileThatDoesNotOpenChangesNothing) {
    Click(24);
    // A load that got past opening the file would set this to 0.
    state.codeCounter = 9;
    const Lines before = list.lines();
    EXPECT_FALSE(LoadProgramFile(folder / "missing.pbas", list, state));
    EXPECT_FALSE(LoadProgramFile(folder.path(), list, state));
    EXPECT_EQ(list.lines(), before);
    EXPECT_EQ(state.codeCounter, 9);
    EXPECT_TRUE(state.programChanged) << "the edited program is still unsaved";
}

TEST_F(ProgramFile, AnOpenedProgramCountsAsUnchanged) {
    Click(24);
    ASSERT_TRUE(state.programChanged);
    LoadBytes(kCode + "\r\n");
    EXPECT_FALSE(state.programChanged);
    // Marks the program as changed again, so the last check shows that even a load that throws
    // clears the mark.
    Click(24);
    WriteBytes(folder / "bad.pbas", "0x2000  Goto Lx:\r\n");
    EXPECT_THROW(LoadProgramFile(folder / "bad.pbas", list, state), editor::ConversionError);
    EXPECT_FALSE(state.programChanged) << "the list holds the file's lines as read";
}

TEST_F(ProgramFile, ALineResolutionCannotReadStaysLoaded) {
    WriteBytes(folder / "bad.pbas", kCode + "\r\n0x2000  Goto Lx:\r\n0x20FF  Goto L1:\r\n");
    try {
        LoadProgramFile(folder / "bad.pbas", list, state);
        FAIL() << "no ConversionError";
    } catch (const editor::ConversionError& error) {
        // Only the text between "L" and the colon is quoted.
        EXPECT_STREQ(error.what(), "\"x\" is an invalid integer");
    }
    EXPECT_EQ(Program(), (Lines{kCode, "0x2000  Goto Lx:", "0x20FF  Goto L1:"}));
    // 999 is a readable number but no valid label, so it raises a different error type; the line
    // still stays in the list.
    WriteBytes(folder / "range.pbas", "              L999:\r\n");
    EXPECT_THROW(LoadProgramFile(folder / "range.pbas", list, state), editor::LabelRangeError);
    EXPECT_EQ(Program(), (Lines{"              L999:"}));
}

}  // namespace
}  // namespace files
