// SPDX-License-Identifier: GPL-3.0-or-later
// "Open samples...": a file that "Save samples..." wrote reads back as the sweep it kept;
// anything else is refused with the file and the line at fault.

#include "lab/samples_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lab/plot_fakes.h"

namespace {

using lab::PlotMode;

// Plays one whole sweep on the fake bench and hands back the record it kept. The factors 7, 13 and
// 29 are odd, so each trace takes all 256 values once in any 256 samples in a row, and the traces
// differ from one another: sample 1 gives 7, 13 and 29.
lab::SampleRecord SweptRecord(PlotMode mode) {
    lab_test::PlotBench bench;
    bench.sampleTime = "0,2";
    bench.source.values = [](int n) {
        return lab_test::Values((n * 7) % 256, (n * 13) % 256, (n * 29) % 256);
    };
    bench.run(mode);
    return bench.lastCycle.record();
}

// Gives the text of the refusal, or "no error" when the text is accepted, so that a wrong
// acceptance fails as a readable comparison. Any other kind of exception passes through and fails
// the test.
std::string Message(std::string_view text, const std::string& name = "run.csv") {
    try {
        lab::ParseSamplesCsv(text, name);
    } catch (const lab::SamplesFileError& error) {
        return error.what();
    }
    return "no error";
}

TEST(SamplesFile, WhatSaveSamplesWroteReadsBackAsTheSameSweep) {
    for (PlotMode mode : lab::kAllPlotModes) {
        const lab::SampleRecord saved = SweptRecord(mode);
        // The rows are compared through their text, not as doubles: the file keeps times with a
        // fixed number of decimals, so a time read back can differ from the saved one in the
        // digits beyond them.
        const std::string text = lab::SamplesCsvText(saved);
        const lab::SampleRecord read = lab::ParseSamplesCsv(text, "x.csv");
        EXPECT_EQ(read.mode, saved.mode);
        EXPECT_EQ(read.timed, saved.timed);
        EXPECT_EQ(read.traceCount, saved.traceCount);
        ASSERT_EQ(read.rows.size(), saved.rows.size()) << saved.mode;
        // Written again, it gives the same bytes: times to the microsecond, every value.
        EXPECT_EQ(lab::SamplesCsvText(read), text) << saved.mode;
    }
}

TEST(SamplesFile, LineFeedsAloneAndAMissingLastLineEndAreRead) {
    const lab::SampleRecord read =
        lab::ParseSamplesCsv("Time (ms),Index,AD1\n0.000,0,5\n4.000,1,6", "x.csv");
    ASSERT_EQ(read.rows.size(), 2U);
    // Traces are counted by column, so AD1, the only trace here, is trace 0.
    EXPECT_EQ(read.rows[1].traces[0], 6);
    EXPECT_DOUBLE_EQ(read.rows[1].timeMillis, 4.0);
    EXPECT_EQ(lab::ParseSamplesCsv("Index,Value\r\n", "x.csv").rows.size(), 0U);
}

TEST(SamplesFile, AFileThatIsNoSamplesFileIsRefusedNamingTheLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string ad0 = "Time (ms),Index,AD0\r\n";
    const Case cases[] = {
        {"", "\"run.csv\", line 1: the header \"\" is not one that \"Save samples...\" writes"},
        {"Time,Index,AD0\r\n0,0,1\r\n",
         "\"run.csv\", line 1: the header \"Time,Index,AD0\" is not one that \"Save samples...\" "
         "writes"},
        {ad0 + "0.000,0,12a\r\n",
         "\"run.csv\", line 2: \"12a\" in column \"AD0\" is not a whole number from 0 to 255"},
        {ad0 + "0.000,0,1\r\n4.000,1,256\r\n",
         "\"run.csv\", line 3: \"256\" in column \"AD0\" is not a whole number from 0 to 255"},
        {ad0 + "0.000,0,-1\r\n",
         "\"run.csv\", line 2: \"-1\" in column \"AD0\" is not a whole number from 0 to 255"},
        {ad0 + "0.000,0,1\r\n4.000,1\r\n", "\"run.csv\", line 3: 2 columns where the header has 3"},
        {ad0 + "0.000,0,1,2\r\n", "\"run.csv\", line 2: 4 columns where the header has 3"},
        {ad0 + "abc,0,1\r\n",
         "\"run.csv\", line 2: \"abc\" in column \"Time (ms)\" is not a time in ms"},
        {ad0 + "4.000,0,1\r\n2.000,1,1\r\n",
         "\"run.csv\", line 3: the time 2.000 lies before the row above"},
        {ad0 + "0.000,1,1\r\n", "\"run.csv\", line 2: \"1\" in column \"Index\" where 0 belongs"},
        {ad0 + "0.000,0,1\r\n\r\n4.000,1,1\r\n",
         "\"run.csv\", line 3: an empty line among the samples"},
        {"Index,Bit 0,Bit 1,Bit 2,Bit 3,Bit 4,Bit 5,Bit 6,Bit 7\r\n0,0,1,0,1,0,1,0,2\r\n",
         "\"run.csv\", line 2: \"2\" in column \"Bit 7\" is not a whole number from 0 to 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Message(c.text), c.message) << c.text;
}

TEST(SamplesFile, NoMoreRowsThanTheModesSweepDraws) {
    std::string text = "Index,Value\r\n";
    // These rows stay in the text for the second half, so the longer file is valid up to its 250th
    // row and its first fault is the row count.
    for (int i = 0; i < 250; ++i)
        text += std::to_string(i) + ",1\r\n";
    EXPECT_EQ(lab::ParseSamplesCsv(text, "x.csv").rows.size(), 250U);
    // Millions of rows end at the first one too many.
    for (int i = 250; i < 2000000; ++i)
        text += std::to_string(i) + ",1\r\n";
    EXPECT_EQ(Message(text),
              "\"run.csv\", line 252: more rows than a sweep of \"Plotter\" has (250)");
}

TEST(SamplesFile, AFileLargerThanTheCapIsNotReadAndAMissingOneSaysWhy) {
    // The process number in the folder name keeps test runs that go on at the same time out of
    // each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kestrum-samples-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string huge = (folder / "huge.csv").string();
    {
        // The inner block closes the stream, and so writes out all its bytes, before the file is
        // read.
        std::ofstream file(huge, std::ios::binary);
        file << "Index,Value\r\n";
        // The filler alone is as long as the cap; the 13 bytes of the header line take the file
        // over it.
        file << std::string(lab::kMaxSamplesFileBytes, '1');
    }
    const auto messageOf = [](const std::string& path) -> std::string {
        try {
            lab::ReadSamplesFile(path);
        } catch (const lab::SamplesFileError& error) {
            return error.what();
        }
        return "no error";
    };
    EXPECT_EQ(messageOf(huge), "\"" + huge + "\" is no samples file: it is larger than 1024 KiB");
    const std::string missing = (folder / "missing.csv").string();
    EXPECT_EQ(messageOf(missing), "Cannot read \"" + missing + "\": No such file or directory");
    const std::string good = (folder / "good.csv").string();
    // The unnamed stream is closed at the end of this statement, so the next line finds the whole
    // file.
    std::ofstream(good, std::ios::binary) << "Index,Y,X\r\n0,1,2\r\n";
    EXPECT_EQ(lab::ReadSamplesFile(good).rows.size(), 1U);
    // The checks above are EXPECTs, which do not leave the test, so a failed one still gets to
    // this clean-up.
    std::filesystem::remove_all(folder);
}

}  // namespace
