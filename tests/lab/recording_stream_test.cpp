// SPDX-License-Identifier: GPL-3.0-or-later
// Our CSV files read as streams: a last row that a crash cut short is left out with a note,
// not a refusal; a device, a named pipe or a socket in a file's place is refused at once
// with the reason; a line too long for any of our files is refused without being kept.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "files/input_file.h"
#include "lab/played_column.h"
#include "lab/recording_reader.h"
#include "lab/recording_rows.h"
#include "lab/samples_file.h"
#include "support/special_nodes.h"

namespace {

const std::string kHeader = "Clock time,Elapsed (ms),Mode,Index,AD0\r\n";

std::string Row(double elapsed, int index, int value) {
    const int values[] = {value};
    return lab::RecordingRow("2026-12-15T07:04:05.123+01:00", elapsed, "AD0", index, values) +
           "\r\n";
}

class Folder : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "kestrum-stream-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string folder_;
};

std::string CutNote(const std::string& path, int line) {
    return "\"" + path + "\", line " + std::to_string(line) +
           ": the last row is cut short and was left out";
}

using CutLastRow = Folder;

// As a crash leaves a recording: the last row stops anywhere in its bytes. Each cut opens
// with the whole rows before it; a row that lost only its line end is left out too (its
// last value may have lost digits), and one that lost only its LF (after the CR) is whole.
TEST_F(CutLastRow, ARecordingOpensAndPlaysWithTheRowsBeforeIt) {
    const std::string whole = kHeader + Row(0, 0, 5) + Row(2, 1, 6) + Row(4, 2, 7);
    const std::string last = Row(6, 3, 123);
    for (std::size_t cut = 1; cut <= last.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes of the last row");
        const std::string path = write("cut.csv", whole + last.substr(0, cut));
        const bool kept = cut >= last.size() - 1;  // all but, at most, the LF
        lab::SweepsFile sweeps(path);
        ASSERT_EQ(sweeps.count(), 1U);
        const lab::RecordedSweep sweep = sweeps.sweep(0);
        ASSERT_EQ(sweep.record.rows.size(), kept ? 4U : 3U);
        EXPECT_EQ(sweep.record.rows.back().traces[0], kept ? 123 : 7);
        EXPECT_EQ(sweeps.note(),
                  kept ? std::nullopt : std::optional<std::string>(CutNote(path, 5)));
        const lab::PlayedColumnFile played(path, "AD0");
        EXPECT_EQ(played.rows(), kept ? 4U : 3U);
        EXPECT_EQ(played.note(), sweeps.note());
        EXPECT_EQ(
            lab::ParseRecordingCsv(whole + last.substr(0, cut), path).front().record.rows.size(),
            sweep.record.rows.size());
    }
}

// A recording cut in its first row holds no sweep yet: that is said, as for a header alone.
TEST_F(CutLastRow, ARecordingCutInItsFirstRowHoldsNoSweep) {
    const std::string path = write("first.csv", kHeader + Row(0, 0, 5).substr(0, 20));
    try {
        lab::SweepsFile sweeps(path);
        ADD_FAILURE() << "opened";
    } catch (const lab::SamplesFileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "\"" + path + "\", line 2: the recording holds no sweep");
    }
}

// A samples file is written whole and may end without a line end; a last row that does not
// read then is a row cut short, left out with the note.
TEST_F(CutLastRow, ASamplesFileKeepsAWholeLastRowAndLeavesOutACutOne) {
    const std::string head = "Time (ms),Index,AD0\r\n0.000,0,5\r\n4.000,1,6\r\n";
    const struct {
        std::string last;
        std::size_t rows;
        bool noted;
    } cases[] = {
        {"8.000,2,7", 3, false}, {"8.000,2", 2, true},
        {"8.000,2,", 3, false},  // an empty field: a sample the board did not answer
        {"8.00", 2, true},       {"8.000,2,7\r\n", 3, false},
    };
    for (const auto& c : cases) {
        const std::string path = write("samples.csv", head + c.last);
        lab::SweepsFile sweeps(path);
        EXPECT_EQ(sweeps.sweep(0).record.rows.size(), c.rows) << c.last;
        EXPECT_EQ(sweeps.note().has_value(), c.noted) << c.last;
        if (c.noted) {
            EXPECT_EQ(*sweeps.note(), CutNote(path, 4));
        }
        EXPECT_EQ(lab::ReadSamplesFile(path).rows.size(), c.rows) << c.last;
    }
    // A row that does not read and is not the last one is refused as before.
    const std::string bad = write("bad.csv", head + "8.000,2\r\n12.000,3,1\r\n");
    EXPECT_THROW(lab::SweepsFile{bad}, lab::SamplesFileError);
}

using NoFile = Folder;

TEST_F(NoFile, EveryCsvReaderRefusesWhatIsNoFileAtOnce) {
    testing_support::SpecialNodes nodes(folder_, "samples.csv");
    const struct {
        const char* name;
        std::function<void(const std::string&)> read;
    } readers[] = {
        {"ReadSamplesFile", [](const std::string& path) { lab::ReadSamplesFile(path); }},
        {"SweepsFile", [](const std::string& path) { lab::SweepsFile{path}; }},
        {"PlayedColumnFile", [](const std::string& path) { lab::PlayedColumnFile(path, "AD0"); }},
    };
    for (const testing_support::SpecialNode& node : nodes.all()) {
        for (const auto& reader : readers) {
            const auto start = std::chrono::steady_clock::now();
            try {
                reader.read(node.path);
                ADD_FAILURE() << reader.name << " read " << node.label;
            } catch (const files::NotAFileError& error) {
                EXPECT_EQ(std::string(error.what()),
                          "\"" + node.path + "\" is " + node.kindText + ", not a file");
            }
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2))
                << reader.name << " on " << node.label;
        }
    }
}

using LongLine = Folder;

// No row of ours is longer than a few dozen bytes: a line of megabytes is refused where it
// stands, without being kept whole.
TEST_F(LongLine, ALineLongerThanAnyOfOursIsRefusedWithItsNumber) {
    const std::string path = write(
        "long.csv", kHeader + Row(0, 0, 5) + std::string(3'000'000, '7') + "\r\n" + Row(2, 1, 6));
    try {
        lab::SweepsFile sweeps(path);
        ADD_FAILURE() << "opened";
    } catch (const lab::SamplesFileError& error) {
        EXPECT_EQ(std::string(error.what()), "\"" + path + "\", line 3: a line longer than 64 KiB");
    }
}

}  // namespace
