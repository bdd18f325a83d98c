// SPDX-License-Identifier: GPL-3.0-or-later
// A device, a named pipe or a socket under a file's name (or at the end of a link) is
// neither read nor written: every reader and every writer refuses it at once, with the
// reason, and the node stays exactly what it was. The nodes are the test's own, made in its
// temporary folder.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "editor/editing.h"
#include "editor/program_list.h"
#include "file_helpers.h"
#include "files/data_file.h"
#include "files/input_file.h"
#include "files/program_file.h"
#include "files/read_file.h"
#include "files/safe_write.h"
#include "recording/recording_writer.h"
#include "support/special_nodes.h"

namespace files {
namespace {

using recording::RecordingWriter;
using testing_support::TempFolder;
using Clock = std::chrono::steady_clock;

// What `step` raised (empty when nothing) and how long it took.
struct Outcome {
    std::string message;
    bool notAFile = false;
    Clock::duration took{};
};

Outcome OutcomeOf(const std::function<void()>& step) {
    Outcome outcome;
    const auto start = Clock::now();
    try {
        step();
    } catch (const NotAFileError& error) {
        outcome.message = error.what();
        outcome.notAFile = true;
    } catch (const std::exception& error) {
        outcome.message = error.what();
    }
    outcome.took = Clock::now() - start;
    return outcome;
}

struct Step {
    const char* name;
    std::function<void(const std::string& path)> run;
};

// Each refusal comes at once: far below a second even on a loaded machine (a reader that
// waited on a pipe would never come back; the test would then hang, not pass).
constexpr auto kAtOnce = std::chrono::seconds(2);

TEST(NotAFile, EveryReaderAndWriterRefusesItAtOnceWithTheReasonAndLeavesItAsItWas) {
    TempFolder folder;
    ::testing_support::SpecialNodes nodes(folder.path(), "target");
    if (!nodes.deviceSkipped().empty())
        std::cout << "the device cases are skipped (" << nodes.deviceSkipped() << ")\n";
    editor::VectorProgramList list;
    editor::ResetProgramList(list);
    list.insert(1, "0x2800  A = A + 1");
    editor::EditorState state;
    editor::DataTable table{};
    const Step steps[] = {
        {"ReadFileBytes", [](const std::string& path) { ReadFileBytes(path); }},
        {"ReadFileStart", [](const std::string& path) { ReadFileStart(path, 100); }},
        {"InputFile::Open", [](const std::string& path) { InputFile::Open(path); }},
        {"LoadProgramFile", [&](const std::string& path) { LoadProgramFile(path, list, state); }},
        {"LoadDataFile", [&](const std::string& path) { LoadDataFile(path, table); }},
        {"WriteFileSafely", [](const std::string& path) { WriteFileSafely(path, "new\r\n"); }},
        {"WriteProgramFile", [&](const std::string& path) { WriteProgramFile(path, list); }},
        {"WriteDataFile", [&](const std::string& path) { WriteDataFile(path, table); }},
        {"RecordingWriter", [](const std::string& path) { RecordingWriter writer(path, "Index"); }},
    };
    for (const ::testing_support::SpecialNode& node : nodes.all()) {
        const ::testing_support::NodeIdentity before = ::testing_support::IdentityOf(node.path);
        ASSERT_EQ(before.type, node.type) << node.label;
        const bool wasLink = ::testing_support::IsSymbolicLink(node.path);
        for (const Step& step : steps) {
            const Outcome outcome = OutcomeOf([&] { step.run(node.path); });
            EXPECT_TRUE(outcome.notAFile)
                << step.name << " on " << node.label << ": "
                << (outcome.message.empty() ? "no error" : outcome.message);
            EXPECT_EQ(outcome.message, "\"" + node.path + "\" is " + node.kindText + ", not a file")
                << step.name << " on " << node.label;
            EXPECT_LT(outcome.took, kAtOnce) << step.name << " on " << node.label;
            EXPECT_EQ(::testing_support::IdentityOf(node.path), before)
                << step.name << " replaced " << node.label;
            EXPECT_EQ(::testing_support::IsSymbolicLink(node.path), wasLink) << step.name;
        }
    }
    // Nothing was left behind beside the nodes: no temporary file of a save.
    for (const std::string& name : folder.Names())
        EXPECT_EQ(name.rfind("target", 0), 0U) << name;
    // And nothing read reached the program or the table.
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(table[0], 0);
}

// A folder is no file either, but it is what a dialog shows around the files: opening it
// stays quiet (nothing to read) and says why through errno, as a missing file does.
TEST(NotAFile, AFolderOrAMissingNameOpensAsNothing) {
    TempFolder folder;
    for (const std::string& path : {folder.path(), folder / "missing.pbas"}) {
        errno = 0;
        EXPECT_FALSE(InputFile::Open(path).has_value()) << path;
        EXPECT_NE(errno, 0) << path;
        EXPECT_FALSE(ReadFileBytes(path).has_value()) << path;
    }
}

// A link to a regular file is read and written through, and stays a link.
TEST(NotAFile, ALinkToARegularFileIsWrittenThroughAndStaysALink) {
    TempFolder folder;
    testing_support::WriteBytes(folder / "real.ini", "old\r\n");
    ASSERT_EQ(::symlink((folder / "real.ini").c_str(), (folder / "link.ini").c_str()), 0);
    WriteFileSafely(folder / "link.ini", "new\r\n");
    EXPECT_TRUE(::testing_support::IsSymbolicLink(folder / "link.ini"));
    EXPECT_EQ(testing_support::ReadBytes(folder / "real.ini"), "new\r\n");
    EXPECT_EQ(ReadFileBytes(folder / "link.ini"), std::optional<std::string>("new\r\n"));
    {
        RecordingWriter writer(folder / "link.ini", "Index");
        writer.add("0");
    }
    EXPECT_TRUE(::testing_support::IsSymbolicLink(folder / "link.ini"));
    EXPECT_EQ(testing_support::ReadBytes(folder / "real.ini"), "Index\r\n0\r\n");
}

}  // namespace
}  // namespace files
