// SPDX-License-Identifier: GPL-3.0-or-later
// A recording larger than 64 MiB, made in the test's own folder as the recorder writes one
// (sweeps of "AD0", 500 rows each, each row ended by CR LF), opens in "Open samples..."'s
// reader and plays on the board's AD0 as a stream: every sweep reads back as written, the
// board plays each row at its time, and the memory taken stays far below the file's size.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board/played_trace.h"
#include "board_panel/played_file.h"
#include "lab/played_column.h"
#include "lab/recording_reader.h"
#include "lab/recording_rows.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory back for a while, which the peak below would count as
// the reader's: in this program it holds none back.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
}
#endif

namespace {

constexpr int kRowsPerSweep = 500;
constexpr double kMillisPerRow = 2.0;
constexpr std::uint64_t kMoreThan = 64ULL * 1024 * 1024;

// The value of row `row` (counted over the whole file): it tells where it stands.
int ValueOf(long long row) {
    return static_cast<int>((row * 7 + row / kRowsPerSweep) % 256);
}

// The peak of the process's resident memory so far, in KiB (VmHWM).
long PeakKib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    }
    return -1;
}

class LargeRecording : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "kestrum-large-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = folder_ + "/long recording.csv";
        std::ofstream file(path_, std::ios::binary);
        const std::string_view names[] = {"AD0"};
        file << lab::RecordingHeader(names) << "\r\n";
        std::string block;
        for (rows_ = 0; static_cast<std::uint64_t>(file.tellp()) <= kMoreThan; ++rows_) {
            const int values[] = {ValueOf(rows_)};
            block += lab::RecordingRow("2026-12-15T07:04:05.123+01:00",
                                       static_cast<double>(rows_) * kMillisPerRow, "AD0",
                                       static_cast<int>(rows_ % kRowsPerSweep), values);
            block += "\r\n";
            if (block.size() > 1 << 16) {
                file << block;
                block.clear();
            }
        }
        file << block;
        ASSERT_TRUE(file.good());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string folder_;
    std::string path_;
    long long rows_ = 0;
};

TEST_F(LargeRecording, OpensAndPlaysAsAStreamInLittleMemory) {
    ASSERT_GT(std::filesystem::file_size(path_), kMoreThan);
    const long before = PeakKib();
    ASSERT_GT(before, 0);

    lab::SweepsFile sweeps(path_);
    const long long sweepCount = (rows_ + kRowsPerSweep - 1) / kRowsPerSweep;
    ASSERT_EQ(static_cast<long long>(sweeps.count()), sweepCount);
    EXPECT_FALSE(sweeps.note().has_value());
    for (const std::size_t shown : {std::size_t{0}, sweeps.count() / 2, sweeps.count() - 1}) {
        const lab::RecordedSweep sweep = sweeps.sweep(shown);
        const long long first = static_cast<long long>(shown) * kRowsPerSweep;
        EXPECT_DOUBLE_EQ(sweep.startMillis, static_cast<double>(first) * kMillisPerRow);
        ASSERT_EQ(static_cast<long long>(sweep.record.rows.size()),
                  std::min<long long>(kRowsPerSweep, rows_ - first));
        for (std::size_t i = 0; i < sweep.record.rows.size(); ++i) {
            const long long row = first + static_cast<long long>(i);
            ASSERT_EQ(sweep.record.rows[i].traces[0], ValueOf(row)) << "row " << row;
            ASSERT_DOUBLE_EQ(sweep.record.rows[i].timeMillis,
                             static_cast<double>(i) * kMillisPerRow);
        }
    }

    messages::Message note;
    const board::PlayedTrace trace = board_panel::ReadPlayedTrace(path_, "AD0", note);
    EXPECT_EQ(note, "");
    ASSERT_EQ(static_cast<long long>(trace.size()), rows_);
    EXPECT_EQ(trace.period(), static_cast<board::Micros>(rows_ * 2000));
    // Through the whole file twice over (a loop), and at points in between rows: each row
    // holds from its time until the next one's.
    const long long step = 997;
    for (long long row = 0; row < 2 * rows_; row += step) {
        const board::Micros t = static_cast<board::Micros>(row) * 2000 + 1500;
        ASSERT_EQ(trace.at(t), ValueOf(row % rows_)) << "row " << row;
    }
    const long grown = PeakKib() - before;
    std::cout << "rows " << rows_ << ", sweeps " << sweepCount << ", memory grown by " << grown
              << " KiB for a file of " << std::filesystem::file_size(path_) / 1024 << " KiB\n";
    // The file's rows held in memory would take some 12 MiB as times and values, 64 MiB as text.
    EXPECT_LT(grown, 6 * 1024);
}

}  // namespace
