// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's log of samples, as its file holds it: the bytes of "Save samples..." for
// the samples given, numbered and timed across sweeps from the first, on the disk once a
// second; and why it cannot be made or written, in the command line's words.
#include "recording/samples_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <optional>
#include <string>
#include <vector>

#include "files/file_helpers.h"
#include "lab/plot_modes.h"
#include "lab/samples_file.h"
#include "recording/log_output.h"

namespace {

using files::testing_support::ReadBytes;
using files::testing_support::TempFolder;
using recording::LogOutput;
using recording::LogWriteError;
using recording::SamplesLog;

struct Taken {
    double atMillis;
    lab::Sample sample;
};

lab::Sample Values(int first, int second = 0, int third = 0) {
    lab::Sample sample;
    sample.values = {first, second, third};
    return sample;
}

lab::Sample WithUnanswered(lab::Sample sample, std::size_t value) {
    sample.unanswered.set(value);
    return sample;
}

// The log's file once it has taken `samples` and finished.
std::string LogFileOf(const TempFolder& folder, lab::PlotMode mode,
                      const std::vector<Taken>& samples) {
    const std::string path = folder / "log.csv";
    LogOutput output(path);
    SamplesLog log(lab::TraitsOf(mode), output);
    for (const Taken& taken : samples)
        EXPECT_TRUE(log.add(taken.atMillis, taken.sample));
    output.finish();
    return ReadBytes(path);
}

// Each mode's header and rows; the times count from the first sample, the index goes on
// across sweeps, and a value the board did not answer leaves its field empty.
TEST(SamplesLog, WritesTheRowsOfSaveSamplesAsTheSamplesCome) {
    struct Case {
        const char* name;
        lab::PlotMode mode;
        std::vector<Taken> samples;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"a timed mode of two values",
         lab::PlotMode::Ad01,
         {{2000.25, Values(12, 34)}, {2004.5, WithUnanswered(Values(0, 7), 0)}},
         "Time (ms),Index,AD0,AD1\r\n0.000,0,12,34\r\n4.250,1,,7\r\n"},
        {"a streaming mode, whose rows have no time",
         lab::PlotMode::Plotter,
         {{10, Values(200)}, {12, Values(5)}, {13, WithUnanswered(Values(0), 0)}},
         "Index,Value\r\n0,200\r\n1,5\r\n2,\r\n"},
        {"the streamed bits of a byte, each its own column",
         lab::PlotMode::Bits,
         {{0, Values(0b10000101)}, {4, WithUnanswered(Values(0), 0)}},
         "Index,Bit 0,Bit 1,Bit 2,Bit 3,Bit 4,Bit 5,Bit 6,Bit 7\r\n"
         "0,1,0,1,0,0,0,0,1\r\n1,,,,,,,,\r\n"},
        {"a second sweep goes on counting",
         lab::PlotMode::Ad0,
         {{100, Values(1)}, {104, Values(2)}, {3100, Values(3)}},
         "Time (ms),Index,AD0\r\n0.000,0,1\r\n4.000,1,2\r\n3000.000,2,3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        EXPECT_EQ(LogFileOf(folder, c.mode, c.samples), c.file);
    }
}

// What the log writes opens again as a samples file would, when it holds one sweep.
TEST(SamplesLog, ItsFileOfOneSweepOpensAsSavedSamples) {
    TempFolder folder;
    LogFileOf(folder, lab::PlotMode::Ad01,
              {{50, Values(1, 2)}, {54, WithUnanswered(Values(3, 0), 1)}, {58, Values(5, 6)}});
    const lab::SampleRecord record = lab::ReadSamplesFile(folder / "log.csv");
    ASSERT_EQ(record.rows.size(), 3U);
    EXPECT_EQ(record.rows[1].timeMillis, 4);
    EXPECT_EQ(record.rows[1].traces[0], 3);
    EXPECT_FALSE(record.rows[1].answered(1));
    EXPECT_EQ(record.rows[2].traces[1], 6);
}

TEST(SamplesLog, CountsTheRowsAndThoseWithAValueTheBoardDidNotAnswer) {
    TempFolder folder;
    LogOutput output(folder / "log.csv");
    SamplesLog log(lab::TraitsOf(lab::PlotMode::Ad012), output);
    log.add(0, Values(1, 2, 3));
    log.add(4, WithUnanswered(WithUnanswered(Values(1, 2, 3), 0), 2));
    log.add(8, WithUnanswered(Values(1, 2, 3), 1));
    EXPECT_EQ(log.written(), 3);
    EXPECT_EQ(log.unanswered(), 2);
    output.finish();
}

// The rows reach the file when a second has passed since the last flush, not before (a
// stopped logger finds its rows in the file at most a second old).
TEST(SamplesLog, FlushesItsRowsOnceASecond) {
    TempFolder folder;
    const std::string path = folder / "log.csv";
    LogOutput output(path);
    SamplesLog log(lab::TraitsOf(lab::PlotMode::Ad0), output);
    const std::string header = "Time (ms),Index,AD0\r\n";
    struct Step {
        double atMillis;
        std::string file;  // what the file holds after this sample
    };
    const std::vector<Step> steps = {
        {5000, header + "0.000,0,1\r\n"},
        {5500, header + "0.000,0,1\r\n"},
        {5999, header + "0.000,0,1\r\n"},
        {6000, header + "0.000,0,1\r\n500.000,1,1\r\n999.000,2,1\r\n1000.000,3,1\r\n"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.atMillis);
        ASSERT_TRUE(log.add(step.atMillis, Values(1)));
        EXPECT_EQ(ReadBytes(path), step.file);
    }
    output.finish();
}

TEST(LogOutput, AFileThatCannotBeMadeIsRefusedWithTheReason) {
    TempFolder folder;
    const std::string path = folder / "no/such/folder.csv";
    try {
        LogOutput output(path);
        FAIL() << "made " << path;
    } catch (const LogWriteError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot write \"" + path + "\": No such file or directory");
    }
}

// A device is written as named (a log may go to one); the first write that fails is kept
// with its reason, the log takes nothing more, and finishing says why. The full disk is a
// device node of the test's own with the numbers of the system's full device.
TEST(LogOutput, AWriteThatFailsIsKeptWithItsReasonAndEndsTheLog) {
    TempFolder folder;
    const std::string full = folder / "full";
    if (::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0)
        GTEST_SKIP() << "no device node can be made here";
    LogOutput output(full);
    SamplesLog log(lab::TraitsOf(lab::PlotMode::Ad0), output);
    EXPECT_TRUE(output.ok());  // the header waits in the buffer
    EXPECT_FALSE(log.add(1000, Values(1)));
    EXPECT_FALSE(output.ok());
    EXPECT_FALSE(log.add(1004, Values(2)));
    EXPECT_FALSE(output.write("more\r\n"));
    try {
        output.finish();
        FAIL() << "finished without the failure";
    } catch (const LogWriteError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot write \"" + full + "\": No space left on device");
    }
}

}  // namespace
