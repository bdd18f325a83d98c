// SPDX-License-Identifier: GPL-3.0-or-later
// Reading recordings back: the sweeps of a recording, one record each, as "Open samples..."
// shows them; a samples file as one sweep; and one column of any of our files with its times,
// as the virtual board plays it. Files that are none of these are refused with the file and
// the line at fault.

#include "lab/recording_reader.h"
#include "lab/played_column.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lab/recording_rows.h"
#include "lab/samples_file.h"

namespace {

// Builds recordings and samples files as text and checks what the readers make of them, both the
// records they return and the exact wording of their refusals. Row and Message serve the tests
// that parse text in memory, while TempFile puts the same kind of text on disk for the readers
// that take a path. A recording is split where its index starts again at 0, and its times then
// count from the first row of that sweep. A played column is read from the same files without that
// split, and keeps the times as they stand in the file.
const std::string kHeader = "Clock time,Elapsed (ms),Mode,Index,AD0\r\n";

// One data row in the column order of kHeader, with its line end. The clock time is the same in
// each row, so order and timing in these tests rest on `elapsed` alone. The caller has to pass
// indexes that run 0, 1, 2 within a sweep, unless a refusal is what it wants.
std::string Row(double elapsed, int index, int value, const char* mode = "AD0") {
    const int values[] = {value};
    return lab::RecordingRow("2026-12-15T07:04:05.123+01:00", elapsed, mode, index, values) +
           "\r\n";
}

// Gives the refusal as text, so that a table of cases can compare it whole. Text that parses gives
// "no error", which then shows up in the failed comparison instead of ending the test.
std::string Message(const std::string& text) {
    try {
        lab::ParseRecordingCsv(text, "rec.csv");
    } catch (const lab::SamplesFileError& error) {
        return error.what();
    }
    return "no error";
}

// A file that lives as long as this object. Copying is deleted because a copy's destructor would
// remove the file while the other object still names it.
class TempFile {
  public:
    // The process id keeps test processes running side by side apart, and the counter keeps files
    // within one process apart, so several can exist in one test.
    explicit TempFile(const std::string& text)
        : path_(std::filesystem::temp_directory_path() /
                ("kestrum-recording-file-" + std::to_string(::getpid()) + "-" +
                 std::to_string(++count_) + ".csv")) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a reader opens the path. Binary mode keeps "\r\n" as written.
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

  private:
    static inline int count_ = 0;
    std::string path_;
};

TEST(RecordingReader, EachSweepOfARecordingIsARecordOfItsOwnTimedFromItsFirstRow) {
    // The fourth row has index 0 again, which starts the second sweep; the jump in time from 15 to
    // 100 plays no part in the expected split.
    const std::string text = kHeader + Row(10, 0, 5) + Row(12.5, 1, 6) + Row(15, 2, 7) +
                             Row(100, 0, 50) + Row(101, 1, 51);
    const std::vector<lab::RecordedSweep> sweeps = lab::ParseRecordingCsv(text, "rec.csv");
    ASSERT_EQ(sweeps.size(), 2U);
    EXPECT_EQ(sweeps[0].record.mode, "AD0");
    EXPECT_TRUE(sweeps[0].record.timed);
    ASSERT_EQ(sweeps[0].record.rows.size(), 3U);
    EXPECT_DOUBLE_EQ(sweeps[0].startMillis, 10);
    // Row 2 was taken at 15 and the sweep started at 10, so its own time is 5. The start is kept
    // apart in startMillis, and the two add up to the recorded time.
    EXPECT_DOUBLE_EQ(sweeps[0].record.rows[2].timeMillis, 5);
    EXPECT_EQ(sweeps[0].record.rows[2].traces[0], 7);
    ASSERT_EQ(sweeps[1].record.rows.size(), 2U);
    EXPECT_DOUBLE_EQ(sweeps[1].startMillis, 100);
    EXPECT_DOUBLE_EQ(sweeps[1].record.rows[1].timeMillis, 1);
    EXPECT_EQ(sweeps[1].record.rows[1].index, 1);
    // Saved as samples, a sweep reads back as "Save samples..." writes it.
    EXPECT_EQ(lab::SamplesCsvText(sweeps[1].record),
              "Time (ms),Index,AD0\r\n0.000,0,50\r\n1.000,1,51\r\n");
}

TEST(RecordingReader, WhatIsNoRecordingOfSweepsIsRefusedWithItsLine) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {kHeader, "\"rec.csv\", line 1: the recording holds no sweep"},
        {"Time (ms),Index,AD0\r\n",
         "\"rec.csv\", line 1: the header \"Time (ms),Index,AD0\" is "
         "not one a recording has"},
        {kHeader + Row(0, 1, 5), "\"rec.csv\", line 2: \"1\" in column \"Index\" where 0 belongs"},
        {kHeader + Row(0, 0, 5) + Row(1, 2, 5),
         "\"rec.csv\", line 3: \"2\" in column \"Index\" where 1 belongs"},
        {kHeader + Row(5, 0, 5) + Row(4, 1, 5),
         "\"rec.csv\", line 3: the time 4.000 lies before the row above"},
        {kHeader + Row(0, 0, 256),
         "\"rec.csv\", line 2: \"256\" in column \"AD0\" is not a whole number from 0 to 255"},
        {kHeader + Row(0, 0, 5, "AD1"),
         "\"rec.csv\", line 2: \"AD1\" in column \"Mode\" is no plot mode of these traces"},
        {kHeader + Row(0, 0, 5, "Readout"),
         "\"rec.csv\", line 2: \"Readout\" in column \"Mode\" is no plot mode of these traces"},
        {kHeader + "x,1.000,AD0\r\n", "\"rec.csv\", line 2: 3 columns where the header has 5"},
        {kHeader + "x,soon,AD0,0,5\r\n",
         "\"rec.csv\", line 2: \"soon\" in column \"Elapsed (ms)\" is not a time in ms"},
        // Far beyond any recording: written again with three decimals it would not fit.
        {kHeader + "x," + std::string(70, '5') + ",AD0,0,5\r\n",
         "\"rec.csv\", line 2: \"" + std::string(70, '5') +
             "\" in column \"Elapsed (ms)\" is not a time in ms"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Message(c.text), c.message) << c.text;
    std::string tooLong = kHeader;
    for (int i = 0; i <= 500; ++i)
        tooLong += Row(i, i, 1);
    EXPECT_EQ(Message(tooLong), "\"rec.csv\", line 502: more rows than a sweep of \"AD0\" has");
}

// A recording in volts: a column of volts after the counts for each trace, read past; the
// counts are the values, in the file as when it opens.
TEST(RecordingReader, ARecordingInVoltsReadsByItsCounts) {
    const std::string voltsHeader =
        "Clock time,Elapsed (ms),Mode,Index,AD0,AD1,AD0 (V),AD1 (V)\r\n";
    // The second row has an empty AD0 and an empty AD0 (V), a request left unanswered. The row
    // still belongs to the sweep and keeps its AD1 of 255. The third row's index 0 starts the
    // second sweep.
    const std::string text = voltsHeader + "t,0.000,AD0/1,0,128,51,1.656,0.660\r\n" +
                             "t,4.000,AD0/1,1,,255,,3.300\r\n" +
                             "t,8.000,AD0/1,0,7,9,0.091,0.116\r\n";
    const std::vector<lab::RecordedSweep> sweeps = lab::ParseRecordingCsv(text, "rec.csv");
    ASSERT_EQ(sweeps.size(), 2U);
    ASSERT_EQ(sweeps[0].record.rows.size(), 2U);
    EXPECT_EQ(sweeps[0].record.mode, "AD0/1");
    EXPECT_EQ(sweeps[0].record.rows[0].traces[0], 128);
    EXPECT_EQ(sweeps[0].record.rows[0].traces[1], 51);
    // An empty count must not pass for a reading of 0, so the row is asked whether trace 0 was
    // answered.
    EXPECT_FALSE(sweeps[0].record.rows[1].answered(0));
    EXPECT_EQ(sweeps[0].record.rows[1].traces[1], 255);
    EXPECT_EQ(sweeps[1].record.rows[0].traces[0], 7);
    const TempFile file(text);
    // Declared after `file`, so it is destroyed first and the file outlasts its reader.
    lab::SweepsFile opened(file.path());
    ASSERT_EQ(opened.count(), 2U);
    EXPECT_EQ(opened.sweep(1).record.rows[0].traces[1], 9);

    // Volts columns that are not each trace's, in order, name no traces of a mode.
    const struct {
        std::string header;
        std::string row;
    } wrong[] = {
        {"Clock time,Elapsed (ms),Mode,Index,AD0,AD1,AD1 (V)\r\n", "t,0.000,AD0/1,0,1,2,3\r\n"},
        {"Clock time,Elapsed (ms),Mode,Index,AD0,AD1,AD1 (V),AD0 (V)\r\n",
         "t,0.000,AD0/1,0,1,2,3,4\r\n"},
    };
    for (const auto& c : wrong)
        EXPECT_NE(Message(c.header + c.row).find("no plot mode of these traces"), std::string::npos)
            << c.header;
    EXPECT_EQ(Message(voltsHeader + "t,0.000,AD0/1,0,1,2\r\n"),
              "\"rec.csv\", line 2: 6 columns where the header has 8");
}

TEST(RecordingReader, OpenSamplesTakesASamplesFileAsOneSweepAndARecordingAsItsSweeps) {
    // There is no Mode column here; the mode "AD1" expected below has to come from the trace
    // column's name.
    const TempFile samples("Time (ms),Index,AD1\r\n0.000,0,5\r\n4.000,1,6\r\n");
    const std::vector<lab::RecordedSweep> one = lab::ReadSweepsFile(samples.path());
    ASSERT_EQ(one.size(), 1U);
    EXPECT_EQ(one[0].record.mode, "AD1");
    EXPECT_EQ(one[0].record.rows.size(), 2U);
    // Three rows, all of index 0, make three sweeps of one row each.
    const TempFile recording(kHeader + Row(0, 0, 1) + Row(9, 0, 2) + Row(18, 0, 3));
    EXPECT_EQ(lab::ReadSweepsFile(recording.path()).size(), 3U);
    // Larger than a samples file may be: only a recording is read that far.
    std::string large = "Index,Value\r\n";
    while (large.size() <= lab::kMaxSamplesFileBytes)
        large += "0,1\r\n";
    const TempFile big(large);
    EXPECT_THROW(lab::ReadSweepsFile(big.path()), lab::SamplesFileError);
}

TEST(PlayedColumn, APlayedColumnHasItsValuesAndTimesFromAnyOfOurFiles) {
    // 12.0004 lies 0.0004 ms, or 0.4 microseconds, after 12. Its value 7 goes with its time, which
    // keeps `millis` and `values` the same length. The row at 20 starts a new sweep, yet it simply
    // follows on in the played column.
    const TempFile recording(kHeader + Row(10, 0, 5) + Row(12, 1, 6) + Row(12.0004, 2, 7) +
                             Row(20, 0, 8));
    const lab::PlayedColumn played = lab::ReadPlayedColumn(recording.path(), "AD0");
    // The row less than a microsecond after the one before is passed over.
    EXPECT_EQ(played.millis, (std::vector<double>{10, 12, 20}));
    EXPECT_EQ(played.values, (std::vector<std::uint8_t>{5, 6, 8}));

    const TempFile samples("Time (ms),Index,AD0,AD1\r\n0.000,0,5,50\r\n4.000,1,6,60\r\n");
    EXPECT_EQ(lab::ReadPlayedColumn(samples.path(), "AD1").values,
              (std::vector<std::uint8_t>{50, 60}));
    // Without a time column `millis` stays empty while the values are read, so a caller must not
    // index the two together unchecked.
    const TempFile streamed("Index,Value\r\n0,7\r\n1,9\r\n");
    const lab::PlayedColumn untimed = lab::ReadPlayedColumn(streamed.path(), "Value");
    EXPECT_TRUE(untimed.millis.empty());
    EXPECT_EQ(untimed.values, (std::vector<std::uint8_t>{7, 9}));
    // "Readout" rows are refused as sweeps, since that is no plot mode, but a single column of
    // them can still be played.
    const TempFile readout(
        "Clock time,Elapsed (ms),Mode,Index,A,B,C,D,AD0,AD1,AD2,Pin\r\n"
        "t,0.000,Readout,0,1,2,3,4,200,6,7,255\r\nt,1000.000,Readout,1,1,2,3,4,201,6,7,255\r\n");
    EXPECT_EQ(lab::ReadPlayedColumn(readout.path(), "AD0").values,
              (std::vector<std::uint8_t>{200, 201}));
}

TEST(PlayedColumn, APlayedColumnThatCannotBePlayedIsSaidClearly) {
    // The counterpart of Message for a file on disk and one column of it.
    const auto message = [](const std::string& path, const char* column) {
        try {
            lab::ReadPlayedColumn(path, column);
        } catch (const lab::SamplesFileError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    const TempFile samples("Time (ms),Index,AD0\r\n0.000,0,5\r\n4.000,1,x\r\n");
    EXPECT_EQ(message(samples.path(), "AD2"),
              "\"" + samples.path() +
                  "\" has no column \"AD2\"; its columns are \"Time (ms)\", "
                  "\"Index\", \"AD0\"");
    EXPECT_EQ(message(samples.path(), "AD0"),
              "\"" + samples.path() +
                  "\", line 3: \"x\" in column \"AD0\" is not a whole number from 0 to 255");
    EXPECT_EQ(message("/nonexistent/rec.csv", "AD0"),
              "Cannot read \"/nonexistent/rec.csv\": No such file or directory");
    // A header alone is refused rather than played as an empty column, and the line named is the
    // header's, the last one there is.
    const TempFile empty("Index,Value\r\n");
    EXPECT_EQ(message(empty.path(), "Value"), "\"" + empty.path() + "\", line 1: no rows to play");
}

}  // namespace
