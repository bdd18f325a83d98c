// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/editing.h"
#include "file_helpers.h"
#include "files/file_actions.h"

namespace files {
namespace {

// Checks the step between a file dialog and the files: a filter index and a name become a choice
// of program or data, or are refused, and the remembered names change along the way. The table of
// cases covers single choices from the same starting names. The later tests carry one set of names
// through several choices, then use the resulting choices to save and open real files.
struct ChoiceCase {
    int filterIndex;
    std::string name;
    bool chosen;
    std::string program;  // remembered afterwards
    std::string data;
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) {
    return out << "filter " << c.filterIndex << " \"" << c.name << '"';
}

class Choosing : public testing::TestWithParam<ChoiceCase> {};

TEST_P(Choosing, RemembersTheNameOfTheFiltersKindAndRefusesTheOtherExtension) {
    const ChoiceCase& c = GetParam();
    // Both names start out filled, so a case shows whether its own kind was replaced or cleared
    // and whether the other was left alone.
    RememberedFileNames names{"old.pbas", "old.dat"};
    const auto choice = ConfirmFileChoice(c.filterIndex, c.name, names);
    ASSERT_EQ(choice.has_value(), c.chosen);
    if (choice) {
        EXPECT_EQ(choice->kind, c.filterIndex == 1 ? FileKind::Program : FileKind::Data);
        EXPECT_EQ(choice->name, c.name);
    }
    EXPECT_EQ(names.program, c.program);
    EXPECT_EQ(names.data, c.data);
}

// A name with the other kind's extension, or an empty one, is refused and clears the remembered
// name of the filter's kind. The comparison is case-sensitive and looks at the end only: with
// filter 1, run.dat is refused, but run.DAT and run.dat.pbas pass. Filters 0 and 3 are refused
// without touching either name.
INSTANTIATE_TEST_SUITE_P(
    Names, Choosing,
    testing::Values(ChoiceCase{1, "/p/run.pbas", true, "/p/run.pbas", "old.dat"},
                    ChoiceCase{1, "/p/run", true, "/p/run", "old.dat"},
                    ChoiceCase{1, "/p/run.dat", false, "", "old.dat"},
                    ChoiceCase{1, "/p/run.DAT", true, "/p/run.DAT", "old.dat"},
                    ChoiceCase{1, "/p/run.dat.pbas", true, "/p/run.dat.pbas", "old.dat"},
                    ChoiceCase{1, "", false, "", "old.dat"},
                    ChoiceCase{2, "/p/wave.dat", true, "old.pbas", "/p/wave.dat"},
                    ChoiceCase{2, "/p/wave.txt", true, "old.pbas", "/p/wave.txt"},
                    ChoiceCase{2, "/p/wave.pbas", false, "old.pbas", ""},
                    ChoiceCase{2, "/p/wave.PBAS", true, "old.pbas", "/p/wave.PBAS"},
                    ChoiceCase{0, "/p/run.pbas", false, "old.pbas", "old.dat"},
                    ChoiceCase{3, "/p/run.pbas", false, "old.pbas", "old.dat"}));

TEST(ProposedSaveName, IsTheNameLastUsedWithTheFilter) {
    RememberedFileNames names;
    EXPECT_EQ(ProposedSaveName(1, names), std::nullopt);
    ASSERT_TRUE(ConfirmFileChoice(1, "/p/first.pbas", names));
    ASSERT_TRUE(ConfirmFileChoice(2, "/p/table.dat", names));
    EXPECT_EQ(ProposedSaveName(1, names), "/p/first.pbas");
    EXPECT_EQ(ProposedSaveName(2, names), "/p/table.dat");
    EXPECT_FALSE(ConfirmFileChoice(1, "/p/wrong.dat", names));
    // The refusal just above cleared the program name, and an empty name is proposed as nothing.
    EXPECT_EQ(ProposedSaveName(1, names), std::nullopt);
    EXPECT_EQ(ProposedSaveName(3, names), std::nullopt);
}

TEST(ChosenFile, SaveAndOpenActOnTheChosenKind) {
    testing_support::TempFolder folder;
    editor::VectorProgramList list;
    editor::EditorState state;
    editor::ParameterFields fields{"5", "", "", "", "", "", ""};
    editor::NewProgram(list, state, fields);
    editor::CommandClicked(0, fields, list, state);
    editor::DataTable table{};
    table[0] = 42;

    RememberedFileNames names;
    SaveChosenFile(*ConfirmFileChoice(1, folder / "p.pbas", names), list, table);
    SaveChosenFile(*ConfirmFileChoice(2, folder / "t.dat", names), list, table);
    // The list has 3 lines, but only the one at index 1 reaches the file.
    EXPECT_EQ(testing_support::ReadBytes(folder / "p.pbas"), "0x0105  A = 5\r\n");
    // Seven characters cover the first two entries: four for "42" and its line end, three for "0"
    // and its line end.
    EXPECT_EQ(testing_support::ReadBytes(folder / "t.dat").substr(0, 7), "42\r\n0\r\n");

    // Program and table are both reset, so what is found later must come from the files. Opening
    // the program has to leave table[0] at 0, and opening the data has to leave the 3 program
    // lines.
    editor::NewProgram(list, state, fields);
    table[0] = 0;
    EXPECT_TRUE(
        OpenChosenFile(*ConfirmFileChoice(1, folder / "p.pbas", names), list, state, table));
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(list.line(1), "0x0105  A = 5");
    EXPECT_TRUE(OpenChosenFile(*ConfirmFileChoice(2, folder / "t.dat", names), list, state, table));
    EXPECT_EQ(table[0], 42);
    EXPECT_EQ(list.count(), 3);
    EXPECT_FALSE(
        OpenChosenFile(FileChoice{FileKind::Data, folder / "none.dat"}, list, state, table));
}

}  // namespace
}  // namespace files
