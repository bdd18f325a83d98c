// SPDX-License-Identifier: GPL-3.0-or-later
// The example programs that ship with the tool load, resolve and save back byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/editing.h"
#include "editor/program_list.h"
#include "file_helpers.h"
#include "files/program_file.h"

namespace files {
namespace {

namespace fs = std::filesystem;

// Loads each .pbas file of the examples folder into a fresh list and state, writes it to a
// temporary folder and compares the bytes, so an example whose stored addresses differ from the
// resolved ones fails too.
TEST(ExamplePrograms, LoadAndSaveBackUnchanged) {
    int examples = 0;
    for (const auto& entry : fs::directory_iterator(KESTRUM_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".pbas") continue;
        ++examples;
        SCOPED_TRACE(entry.path().string());
        editor::VectorProgramList list;
        editor::EditorState state;
        editor::SeedLabelTable(state.labelTable);
        ASSERT_TRUE(LoadProgramFile(entry.path().string(), list, state));
        // The start and end markers already make two lines, so a program needs a third.
        EXPECT_GT(list.count(), 2);
        testing_support::TempFolder folder;
        WriteProgramFile(folder / "saved.pbas", list);
        EXPECT_EQ(testing_support::ReadBytes(folder / "saved.pbas"),
                  testing_support::ReadBytes(entry.path().string()));
    }
    // Without this, a folder with no examples would pass unchecked.
    EXPECT_GT(examples, 0);
}

}  // namespace
}  // namespace files
