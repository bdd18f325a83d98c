// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/recording_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "files/file_helpers.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory back for a while, which the soak below would count as
// the recorder's: in this program it holds none back.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
}
#endif

namespace {

using files::testing_support::ReadBytes;
using files::testing_support::TempFolder;
using recording::RecordingLimits;
using recording::RecordingStatus;
using recording::RecordingWriter;
using namespace std::chrono_literals;

const std::string kHeader = "Time,Elapsed (ms),Mode,Index,AD0";

std::string RowNumber(long long n) {
    return "2026-12-15T06:00:00.000+01:00," + std::to_string(n) + ",AD0," +
           std::to_string(n % 500) + "," + std::to_string(n % 256);
}

// Waits up to `limit` for the recording to end by itself.
RecordingStatus WaitForTheEnd(const RecordingWriter& writer, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    RecordingStatus status = writer.status();
    while (status.running && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(10ms);
        status = writer.status();
    }
    return status;
}

// The file holds the header and then only complete rows, each as it was added.
void ExpectCompleteRows(const std::string& bytes, long long rows) {
    std::string expected = kHeader + "\r\n";
    for (long long n = 0; n < rows; ++n)
        expected += RowNumber(n) + "\r\n";
    EXPECT_EQ(bytes, expected);
}

long long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
    }
    return -1;
}

TEST(RecordingWriter, WritesTheHeaderAndEveryRowInOrderWithCrLf) {
    TempFolder folder;
    const std::string path = folder / "log.csv";
    RecordingWriter writer(path, kHeader);
    for (int n = 0; n < 1500; ++n)
        ASSERT_TRUE(writer.add(RowNumber(n)));
    writer.stop();
    const RecordingStatus status = writer.status();
    EXPECT_EQ(status.rowsWritten, 1500);
    EXPECT_EQ(status.rowsDropped, 0);
    EXPECT_FALSE(status.failure);
    EXPECT_EQ(status.bytesWritten, static_cast<long long>(std::filesystem::file_size(path)));
    ExpectCompleteRows(ReadBytes(path), 1500);
    EXPECT_FALSE(writer.add(RowNumber(1500))) << "a stopped recording takes no rows";
}

TEST(RecordingWriter, RowsReachTheFileWhileTheRecordingRuns) {
    TempFolder folder;
    const std::string path = folder / "log.csv";
    RecordingWriter writer(path, kHeader);
    for (int n = 0; n < 3; ++n)
        writer.add(RowNumber(n));
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (writer.status().rowsWritten < 3 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(5ms);
    ExpectCompleteRows(ReadBytes(path), 3);
}

// A crash of the program loses only the rows still queued: each row is in the file (in the
// system's hands) a tenth of a second after it was added, here with generous slack for a
// loaded machine, and long before the second's flush.
TEST(RecordingWriter, EachRowIsInTheFileWithinATenthOfASecond) {
    TempFolder folder;
    const std::string path = folder / "log.csv";
    RecordingWriter writer(path, kHeader, RecordingLimits{.flushEvery = 60s});
    double latest = 0;
    for (int n = 0; n < 12; ++n) {
        const auto added = std::chrono::steady_clock::now();
        ASSERT_TRUE(writer.add(RowNumber(n)));
        while (writer.status().rowsWritten <= n && std::chrono::steady_clock::now() - added < 5s)
            std::this_thread::sleep_for(1ms);
        latest = std::max(latest, std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - added)
                                      .count());
        ExpectCompleteRows(ReadBytes(path), n + 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(7 * n));  // now and then
    }
    EXPECT_LT(latest, 100 + 500) << "ms until a row was in the file";
}

TEST(RecordingWriter, AFileThatCannotBeCreatedIsSaidAtTheStart) {
    TempFolder folder;
    try {
        RecordingWriter writer(folder / "missing/log.csv", kHeader);
        FAIL() << "a file in a missing folder was created";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot write \"" + (folder / "missing/log.csv") +
                                                 "\": No such file or directory");
    }
}

// A stalled writer: the "file" is a pipe whose reader never reads, so the writer's thread
// stops in write() once the pipe's buffer is full; every further row finds the queue full.
TEST(RecordingWriter, RowsThatFindTheQueueFullAreCounted) {
    TempFolder folder;
    const std::string path = folder / "pipe";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    {
        RecordingWriter writer(path, kHeader,
                               RecordingLimits{.queuedRows = 100, .pipeAllowed = true});
        long long taken = 0;
        const long long offered = 20000;  // far more than the pipe and the queue hold
        for (long long n = 0; n < offered; ++n) {
            if (writer.add(RowNumber(n))) ++taken;
        }
        const RecordingStatus status = writer.status();
        EXPECT_GT(status.rowsDropped, 0);
        EXPECT_EQ(status.rowsDropped, offered - taken);
        ::close(reader);  // the writer's blocked write() now fails, and stop() returns
    }
}

// A file that stalls at once, at its header: the start returns, rows queue and then drop,
// and nothing is counted as written.
TEST(RecordingWriter, AFileThatStallsAtOnceHoldsUpNeitherTheStartNorTheRows) {
    TempFolder folder;
    const std::string path = folder / "full-pipe";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    const int filler = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'x');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    auto started = std::async(std::launch::async, [&] {
        auto writer = std::make_unique<RecordingWriter>(
            path, kHeader, RecordingLimits{.queuedRows = 10, .pipeAllowed = true});
        for (int n = 0; n < 25; ++n)
            writer->add(RowNumber(n));
        return writer;
    });
    const bool returned = started.wait_for(5s) == std::future_status::ready;
    if (!returned) ::close(reader);  // lets the header's write end, so the test can end
    ASSERT_TRUE(returned) << "the start waited for the stalled file";
    std::unique_ptr<RecordingWriter> writer = started.get();
    const RecordingStatus status = writer->status();
    EXPECT_TRUE(status.running);
    EXPECT_EQ(status.rowsWritten, 0);
    EXPECT_EQ(status.bytesWritten, 0);
    EXPECT_EQ(status.rowsDropped, 15);
    ::close(reader);  // the header's write now fails: the recording ends with the reason
    ::close(filler);
    writer->stop();
    ASSERT_TRUE(writer->status().failure);
    EXPECT_EQ(*writer->status().failure, "Cannot write \"" + path + "\": Broken pipe");
}

TEST(RecordingWriter, TwoMillionRowsKeepMemoryFlat) {
    TempFolder folder;
    const std::string path = folder / "soak.csv";
    RecordingWriter writer(path, kHeader);
    const long long rows = 2'000'000;
    long long before = 0;
    for (long long n = 0; n < rows; ++n) {
        writer.add(RowNumber(n));
        if (n == rows / 10) before = ResidentKilobytes();
    }
    const long long after = ResidentKilobytes();
    writer.stop();
    const RecordingStatus status = writer.status();
    EXPECT_EQ(status.rowsWritten + status.rowsDropped, rows);
    EXPECT_LT(after - before, 32 * 1024) << "kB gained after the first tenth of the rows";
    const long long rowBytes = static_cast<long long>(RowNumber(0).size()) + 2;
    // Rows vary in length with their numbers; the file's size is what was counted.
    EXPECT_EQ(static_cast<long long>(std::filesystem::file_size(path)), status.bytesWritten);
    EXPECT_GE(status.bytesWritten,
              static_cast<long long>(kHeader.size() + 2) + status.rowsWritten * (rowBytes - 6));
}

// A recording has no size of its own: past 64 MiB every row goes on into the file whole and
// in order, and the counts follow it. The rows are added no faster than the disk takes them,
// so that none is dropped.
TEST(RecordingWriter, GoesOnPastSixtyFourMebibytesWithEveryRowInOrder) {
    TempFolder folder;
    const std::string path = folder / "large.csv";
    constexpr long long kBytes = 72LL * 1024 * 1024;
    long long rows = 0;
    {
        RecordingWriter writer(path, kHeader);
        long long bytes = static_cast<long long>(kHeader.size()) + 2;
        while (bytes < kBytes) {
            const std::string row = RowNumber(rows);
            ASSERT_TRUE(writer.add(row)) << "row " << rows;
            bytes += static_cast<long long>(row.size()) + 2;
            ++rows;
            if (rows % 10000 == 0) {
                const auto end = std::chrono::steady_clock::now() + 20s;
                while (writer.status().rowsWritten < rows - 20000 &&
                       std::chrono::steady_clock::now() < end)
                    std::this_thread::sleep_for(1ms);
            }
        }
        writer.stop();
        const RecordingStatus status = writer.status();
        EXPECT_FALSE(status.failure);
        EXPECT_EQ(status.rowsDropped, 0);
        EXPECT_EQ(status.rowsWritten, rows);
        EXPECT_EQ(status.bytesWritten, bytes);
        EXPECT_EQ(static_cast<long long>(std::filesystem::file_size(path)), bytes);
    }
    ASSERT_GT(std::filesystem::file_size(path), 64ULL * 1024 * 1024);
    std::ifstream file(path, std::ios::binary);
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(line, kHeader + "\r");
    for (long long n = 0; n < rows; ++n) {
        ASSERT_TRUE(std::getline(file, line)) << "row " << n;
        ASSERT_EQ(line, RowNumber(n) + "\r") << "row " << n;
    }
    EXPECT_FALSE(std::getline(file, line)) << "a line after the last row";
}

// The faults that end a recording by themselves: each leaves a message and a file that holds
// the header and complete rows only.
class RecordingFault : public ::testing::Test {
  protected:
    static RecordingLimits QuickFlush() { return RecordingLimits{.flushEvery = 20ms}; }

    // Adds rows from number `n` on, a few at a time, until the recording ends.
    static void AddUntilItEnds(RecordingWriter& writer, std::chrono::seconds limit,
                               long long n = 0) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (writer.status().running && std::chrono::steady_clock::now() < end) {
            for (int i = 0; i < 50; ++i)
                if (writer.add(RowNumber(n))) ++n;
            std::this_thread::sleep_for(1ms);
        }
    }

    static void ExpectValidUpToItsLastRow(const std::string& path, const RecordingStatus& status) {
        const std::string bytes = ReadBytes(path);
        EXPECT_EQ(static_cast<long long>(bytes.size()), status.bytesWritten);
        ExpectCompleteRows(bytes, status.rowsWritten);
    }
};

// A small tmpfs, unmounted again however the test ends.
class SmallDisk {
  public:
    SmallDisk()
        : path_(std::filesystem::temp_directory_path() /
                ("kestrum-full-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount(path_.c_str());
        std::filesystem::remove_all(path_);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    bool mounted_ = false;
};

TEST_F(RecordingFault, AFullDiskEndsItWithTheReason) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    const std::string path = disk.path() + "/log.csv";
    RecordingStatus status;
    {
        RecordingWriter writer(path, kHeader, QuickFlush());
        AddUntilItEnds(writer, 20s);
        status = writer.status();
    }
    ASSERT_FALSE(status.running);
    ASSERT_TRUE(status.failure);
    EXPECT_EQ(*status.failure, "Cannot write \"" + path + "\": No space left on device");
    EXPECT_GT(status.rowsWritten, 100);
    ExpectValidUpToItsLastRow(path, status);
}

TEST_F(RecordingFault, ItsFolderRemovedEndsIt) {
    TempFolder folder;
    const std::string inner = folder / "logs";
    std::filesystem::create_directory(inner);
    const std::string path = inner + "/log.csv";
    RecordingWriter writer(path, kHeader, QuickFlush());
    for (int n = 0; n < 10; ++n)
        writer.add(RowNumber(n));
    std::filesystem::remove_all(inner);
    const RecordingStatus status = WaitForTheEnd(writer, 5s);
    ASSERT_TRUE(status.failure);
    EXPECT_EQ(*status.failure, "Cannot write \"" + path + "\": No such file or directory");
    EXPECT_FALSE(writer.add(RowNumber(10)));
}

TEST_F(RecordingFault, AFileMadeReadOnlyEndsItValidToItsLastRow) {
    TempFolder folder;
    const std::string path = folder / "log.csv";
    RecordingWriter writer(path, kHeader, QuickFlush());
    for (int n = 0; n < 10; ++n)
        writer.add(RowNumber(n));
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    AddUntilItEnds(writer, 5s, 10);
    const RecordingStatus status = writer.status();
    ASSERT_TRUE(status.failure);
    EXPECT_EQ(*status.failure, "Cannot write \"" + path + "\": Permission denied");
    ExpectValidUpToItsLastRow(path, status);
}

}  // namespace
