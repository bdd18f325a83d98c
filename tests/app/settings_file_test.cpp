// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file on disk: what is written, what reads back, and read errors.

#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "app/form_fixture.h"
#include "app/program_list_box.h"
#include "files/input_file.h"
#include "support/special_nodes.h"

namespace testing_app {
namespace {

TEST(SettingsFile, WritesTwoCrLfLinesThatReadBackByteForByte) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("Kestrum.ini").toStdString();
    const app::Settings written{"COM\xB5:", "B\xC3\xBCro \xFF"};
    app::WriteSettingsFile(path, written);

    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    EXPECT_EQ(bytes.str(), "COM\xB5:\r\nB\xC3\xBCro \xFF\r\n");

    const auto read = app::ReadSettingsFile(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->portName, written.portName);
    EXPECT_EQ(read->boardName, written.boardName);
}

TEST(SettingsFile, MissingFileIsNoSettingsAndUnwritablePlaceRaises) {
    QTemporaryDir dir;
    EXPECT_FALSE(app::ReadSettingsFile(dir.filePath("none.ini").toStdString()).has_value());
    EXPECT_THROW(app::WriteSettingsFile(dir.filePath("no/such/dir.ini").toStdString(), {"a", "b"}),
                 std::runtime_error);
}

TEST(SettingsFile, ReadErrorOfAnOpenedFileRaises) {
    // Reading the start of the process's own memory file opens fine and then fails.
    EXPECT_THROW(app::ReadSettingsFile("/proc/self/mem"), std::runtime_error);
}

// How reading `path` ends, in a child process that a timer ends after 3 s: "none" when it
// gives no settings, "settings" when it gives some, "refused" when it raises, else how the
// child ended.
std::string HowReadingEnds(const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(3);
        try {
            ::_exit(app::ReadSettingsFile(path).has_value() ? 1 : 0);
        } catch (const std::exception&) {
            ::_exit(2);
        }
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return "no child";
    if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) == 2) return "refused";
    return WEXITSTATUS(status) == 0 ? "none" : "settings";
}

// Anything but a regular file is no settings file, and none of them is waited for: a
// device that never ends, a named pipe that nobody writes, a socket, or a link to one is
// refused with the reason; a folder gives no settings.
TEST(SettingsFile, OnlyARegularFileIsASettingsFile) {
    QTemporaryDir dir;
    testing_support::SpecialNodes nodes(dir.path().toStdString(), "Kestrum.ini");
    for (const testing_support::SpecialNode& node : nodes.all()) {
        EXPECT_EQ(HowReadingEnds(node.path), "refused") << node.label;
        try {
            app::ReadSettingsFile(node.path);
            ADD_FAILURE() << node.label << " was read";
        } catch (const files::NotAFileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "\"" + node.path + "\" is " + node.kindText + ", not a file");
        }
    }
    EXPECT_EQ(HowReadingEnds(dir.path().toStdString()), "none");
}

// A line is cut to its first 4096 bytes, and only the first 64 KiB of the file are read.
TEST(SettingsFile, LongLinesAreCutAndAHugeFileIsReadOnlyAtItsStart) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("Kestrum.ini").toStdString();
    std::ofstream(path, std::ios::binary) << std::string(5000, 'p') << "\r\nNano\r\n";
    auto read = app::ReadSettingsFile(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->portName.size(), 4096u);
    EXPECT_EQ(read->portName.find_first_not_of('p'), std::string::npos);
    EXPECT_EQ(read->boardName, "Nano");

    // 100 MB without a line end, taking no room on the disk.
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    ASSERT_EQ(::truncate(path.c_str(), 100'000'000), 0);
    read = app::ReadSettingsFile(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->portName.size(), 4096u);
    EXPECT_EQ(read->portName.find_first_not_of('\0'), std::string::npos);
    EXPECT_EQ(read->boardName, "");
}

using StartUpReadErrorTest = FormTest;

TEST_F(StartUpReadErrorTest, ReadErrorEndsStartUpWithAReport) {
    ASSERT_TRUE(QFile::link("/proc/self/mem", "Kestrum.ini"));
    app::TForm1& f = createForm();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Kestrum.ini"), std::string::npos);
    // The steps after the failed read did not run; the window is there all the same.
    EXPECT_EQ(f.windowTitle(), "Quillet");
    EXPECT_EQ(f.ListBox1->count(), 0);
    EXPECT_TRUE(f.isVisible());
}

}  // namespace
}  // namespace testing_app
