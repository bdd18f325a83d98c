// SPDX-License-Identifier: GPL-3.0-or-later
// The files layer's Windows calls, as a user sees them: what a save leaves on the disk and
// what it refuses, what a read gives, a recording's rows and its end when its file turns
// read-only, a log's file under a name of any letters, the local time's offset in a
// recording's rows, and the virtual board's store.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include "board/program_store.h"
#include "files/file_helpers.h"
#include "files/read_file.h"
#include "files/safe_write.h"
#include "files/windows_path.h"
#include "lab/local_time.h"
#include "messages/message.h"
#include "recording/log_output.h"
#include "recording/recording_writer.h"

namespace {

using files::testing_support::ReadBytes;
using files::testing_support::TempFolder;
using files::testing_support::WriteBytes;
using Names = std::vector<std::string>;
using namespace std::chrono_literals;

// Checks the file layer against real files in a fresh temporary folder for each test that needs
// one: saving, reading, recording, logging and the board's store, plus the local time offset. Most
// tests write through the code under test and then read the raw bytes back, so line ends count
// too. Refusals are provoked with a read-only attribute, a folder standing under the file's name
// or a missing parent folder. The attribute is taken off again before the temporary folder goes
// out of scope.
void MakeReadOnly(const std::string& path) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
}

// The message a failed save raises, or "" when it raised none.
std::string SaveFailure(const std::string& path, const std::string& bytes) {
    // Only std::runtime_error becomes text here; an exception of another type leaves the helper
    // and fails the test.
    try {
        files::WriteFileSafely(path, bytes);
        return "";
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

TEST(WindowsSave, ReplacesTheContentsAndLeavesNoTemporaryFile) {
    TempFolder folder;
    WriteBytes(folder / "run.pbas", "old\r\n");
    files::WriteFileSafely(folder / "run.pbas", "new\r\nlines\r\n");
    files::WriteFileSafely(folder / "empty.pbas", "");
    EXPECT_EQ(ReadBytes(folder / "run.pbas"), "new\r\nlines\r\n");
    EXPECT_EQ(ReadBytes(folder / "empty.pbas"), "");
    // The whole folder listing is compared, so a temporary file left behind under any name would
    // show up as an extra entry.
    EXPECT_EQ(folder.Names(), (Names{"empty.pbas", "run.pbas"}));
}

TEST(WindowsSave, AReadOnlyFileOrAFolderIsRefusedAndKeepsWhatItHeld) {
    TempFolder folder;
    WriteBytes(folder / "kept.pbas", "old\r\n");
    MakeReadOnly(folder / "kept.pbas");
    CreateDirectoryA((folder / "folder.pbas").c_str(), nullptr);
    EXPECT_EQ(SaveFailure(folder / "kept.pbas", "new"),
              "Cannot write \"" + (folder / "kept.pbas") + "\": Permission denied");
    EXPECT_EQ(SaveFailure(folder / "folder.pbas", "new"),
              "Cannot write \"" + (folder / "folder.pbas") + "\": Is a directory");
    // The parent folder does not exist, and the save is expected to report that rather than create
    // it.
    EXPECT_EQ(SaveFailure(folder / "missing/x.pbas", "new"),
              "Cannot write \"" + (folder / "missing/x.pbas") + "\": No such file or directory");
    EXPECT_EQ(ReadBytes(folder / "kept.pbas"), "old\r\n");
    EXPECT_EQ(folder.Names(), (Names{"folder.pbas", "kept.pbas"}));
    // Windows does not delete a file that carries the read-only attribute, so it is cleared before
    // the folder is cleaned up.
    SetFileAttributesA((folder / "kept.pbas").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsRead, GivesTheBytesTheirStartOrNothingAndRefusesAFileAboveTheLimit) {
    TempFolder folder;
    const std::string bytes = "0x2800  A = A + 1\r\n\x00\xff";
    WriteBytes(folder / "a.pbas", bytes);
    EXPECT_EQ(files::ReadFileBytes(folder / "a.pbas"), bytes);
    // The first six bytes are "0x2800", the address that begins the line.
    EXPECT_EQ(files::ReadFileStart(folder / "a.pbas", 6), bytes.substr(0, 6));
    // A missing file and a folder both give nullopt, not an exception; throwing is kept for a file
    // that is too large.
    EXPECT_EQ(files::ReadFileBytes(folder / "missing.pbas"), std::nullopt);
    EXPECT_EQ(files::ReadFileBytes(folder.path()), std::nullopt);
    // One byte above the limit is the smallest size that must be refused. Reading only the start
    // of the same file still works, because just the requested three bytes are returned.
    WriteBytes(folder / "huge.pbas", std::string(files::kLargestReadableFile + 1, 'x'));
    EXPECT_THROW(files::ReadFileBytes(folder / "huge.pbas"), std::runtime_error);
    EXPECT_EQ(files::ReadFileStart(folder / "huge.pbas", 3), "xxx");
}

TEST(WindowsRecording, WritesTheRowsAndEndsWithAMessageOnceTheFileIsReadOnly) {
    TempFolder folder;
    const std::string path = folder / "rec.csv";
    recording::RecordingWriter writer(path, "Clock time,AD0",
                                      {.queuedRows = 100, .flushEvery = 20ms});
    EXPECT_TRUE(writer.add("1,200"));
    EXPECT_TRUE(writer.add("2,201"));
    const auto end = std::chrono::steady_clock::now() + 5s;
    // Rows reach the file some time after add() returns, so the test waits for the writer's own
    // count. After five seconds the wait ends anyway, and the comparison below then shows what is
    // missing.
    while (writer.status().rowsWritten < 2 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(ReadBytes(path), "Clock time,AD0\r\n1,200\r\n2,201\r\n");
    // The writer is still running when the attribute changes. Windows checks the attribute when a
    // file is opened, not at each write through a handle that is already open.
    MakeReadOnly(path);
    std::optional<messages::Message> failure;
    // A failure shows only in the status, some time after a row was queued, so rows keep coming
    // until it appears: at most 200 rounds of 10 ms, about two seconds.
    for (int i = 0; i < 200 && !failure; ++i) {
        writer.add("3,202");
        std::this_thread::sleep_for(10ms);
        failure = writer.status().failure;
    }
    EXPECT_EQ(failure, "Cannot write \"" + path + "\": Permission denied");
    writer.stop();
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The command line's log makes its file under the name it was given (UTF-8, as the command
// line's arguments come), whatever letters the name holds.
TEST(WindowsLog, MakesItsFileUnderItsNameInAnyLetters) {
    TempFolder folder;
    const std::string path = folder / "Messung \xc3\xa4\xc3\xb6\xc3\xbc \xe2\x82\xac.csv";  // äöü €
    recording::LogOutput output(path);
    ASSERT_TRUE(output.write("Index,AD0\r\n0,17\r\n"));
    output.finish();
    // Windows reads a plain char file name in the process's code page, which need not be UTF-8, so
    // the name is converted before the stream opens it.
    std::ifstream file(files::PathOfUtf8(path), std::ios::binary);
    ASSERT_TRUE(file.is_open()) << "no file under the name given";
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "Index,AD0\r\n0,17\r\n");
}

TEST(WindowsLocalTime, TheOffsetFollowsTheTimeZoneAndItsSummerTime) {
    // The sign in TZ runs against the usual one: CET-1 lies one hour east of UTC, hence 3600
    // seconds and hour 1 at midnight UTC in January. Summer time adds an hour, hence 7200 in July.
    _putenv_s("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    // The C runtime keeps the zone it has already read, so a changed TZ counts only after this
    // call. The variable belongs to the whole process, not to this test alone.
    _tzset();
    const std::time_t winter = 1767225600;  // 2026-01-01 00:00 UTC
    const std::time_t summer = 1782864000;  // 2026-07-01 00:00 UTC
    EXPECT_EQ(lab::LocalTimeOf(winter).secondsEast, 3600);
    EXPECT_EQ(lab::LocalTimeOf(winter).fields.tm_hour, 1);
    EXPECT_EQ(lab::LocalTimeOf(summer).secondsEast, 7200);
    _putenv_s("TZ", "");
    _tzset();
}

TEST(WindowsProgramStore, KeepsTheWordsInItsFileAndNeverTakesAFolder) {
    TempFolder folder;
    board::FileProgramStore store(folder / "eeprom.txt");
    // 0 and 65535 are the two ends of a 16-bit word's range. The file holds one decimal number per
    // line, ended by a bare LF even on Windows.
    const std::vector<std::uint16_t> words = {10240, 10241, 0, 65535};
    EXPECT_TRUE(store.save(words));
    EXPECT_EQ(store.load(), words);
    EXPECT_EQ(ReadBytes(folder / "eeprom.txt"), "10240\n10241\n0\n65535\n");
    EXPECT_EQ(folder.Names(), (Names{"eeprom.txt"}));
    CreateDirectoryA((folder / "dir").c_str(), nullptr);
    EXPECT_EQ(board::StoreFileProblem(folder / "dir"), "it is no regular file");
    // On a folder, save() reports false and load() gives no words; neither is expected to throw.
    EXPECT_FALSE(board::FileProgramStore(folder / "dir").save(words));
    EXPECT_TRUE(board::FileProgramStore(folder / "dir").load().empty());
}

}  // namespace
