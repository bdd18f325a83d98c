// SPDX-License-Identifier: GPL-3.0-or-later
// A sample the board did not answer is no value: each trace style leaves a gap at it (no line
// into it or out of it), the window hears when a sweep has drawn nothing for want of answers,
// the kept record and its CSV leave its field empty and read it back so, measurements and the
// summary pass over it, and the pointer and the cursors never land on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "lab/answered_samples.h"
#include "lab/last_cycle.h"
#include "lab/measurements.h"
#include "lab/played_column.h"
#include "lab/plot_cursors.h"
#include "lab/plot_fakes.h"
#include "lab/plot_geometry.h"
#include "lab/plot_modes.h"
#include "lab/recording_reader.h"
#include "lab/recording_rows.h"
#include "lab/samples_file.h"
#include "lab/sweep_summary.h"

namespace {

using lab::PlotMode;
using lab_test::PlotBench;
using lab_test::Values;

lab::Sample Unanswered(lab::Sample sample, std::initializer_list<int> values) {
    for (const int value : values)
        sample.unanswered.set(static_cast<std::size_t>(value));
    return sample;
}

struct Segment {
    int x0, y0, x1, y1;
};

// The lines the last cycle drew after its grid, the pen position followed through the moves.
std::vector<Segment> LinesOf(const lab_test::RecordingSurface& surface) {
    const std::vector<std::string> calls = surface.sinceLastFrame();
    std::vector<Segment> lines;
    int x = 0;
    int y = 0;
    for (std::size_t i = 1 + 18 * 2; i < calls.size(); ++i) {
        char kind[8] = {};
        int nx = 0;
        int ny = 0;
        if (std::sscanf(calls[i].c_str(), "%7s %d,%d", kind, &nx, &ny) != 3) continue;
        if (std::string(kind) == "line") lines.push_back({x, y, nx, ny});
        if (std::string(kind) == "line" || std::string(kind) == "move") {
            x = nx;
            y = ny;
        }
    }
    return lines;
}

// Each time-axis trace style, with samples 10 to 12 unanswered: nothing is drawn between the
// last sample before the gap and the first after it, and the trace goes on on both sides.
TEST(UnansweredSamples, EveryTraceStyleLeavesAGapWithNoLineIntoOrOutOfIt) {
    struct Case {
        PlotMode mode;
        double step;
        int offset;
    };
    const std::vector<Case> cases = {
        {PlotMode::Ad0, lab::kTimedStep, 12},         {PlotMode::Ad1, lab::kTimedStep, 12},
        {PlotMode::Ad01, lab::kTimedStep, 13},        {PlotMode::Ad012, lab::kTimedStep, 13},
        {PlotMode::Port, lab::kTimedStep, 12},        {PlotMode::Plotter, lab::kStreamedStep, 12},
        {PlotMode::Plotter2, lab::kStreamedStep, 13}, {PlotMode::Bits, lab::kStreamedStep, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(lab::TraitsOf(c.mode).caption));
        PlotBench bench;
        bench.source.values = [](int n) {
            const lab::Sample sample = Values(100, 50, 200);
            return n >= 10 && n <= 12 ? Unanswered(sample, {0, 1, 2}) : sample;
        };
        bench.run(c.mode);
        const std::vector<Segment> lines = LinesOf(bench.surface);
        // Sample i ends its segment (or a bit mode's step) at x(i).
        const int before = lab::SweepX(9, c.step, c.offset);
        const int after = lab::SweepX(13, c.step, c.offset);
        bool reachesBefore = false;
        bool leavesAfter = false;
        for (const Segment& line : lines) {
            const int left = std::min(line.x0, line.x1);
            const int right = std::max(line.x0, line.x1);
            EXPECT_FALSE(left < after && right > before)
                << "a line from " << line.x0 << "," << line.y0 << " to " << line.x1 << ","
                << line.y1 << " crosses the gap from x = " << before << " to " << after;
            reachesBefore = reachesBefore || right == before;
            leavesAfter = leavesAfter || left == after;
        }
        EXPECT_TRUE(reachesBefore);
        EXPECT_TRUE(leavesAfter);
        const lab::SampleRecord& record = bench.lastCycle.record();
        ASSERT_GT(record.rows.size(), 13u);
        EXPECT_EQ(lab::UnansweredSamples(record), 3);
        EXPECT_TRUE(record.rows[11].unanswered.any());
        EXPECT_FALSE(record.rows[13].unanswered.any());
    }
}

// "XY" draws pairs as points: a pair without one of its values is a gap, and the curve goes
// on from the next whole pair with a move.
TEST(UnansweredSamples, XyLeavesOutAPairThatLacksAValue) {
    PlotBench bench;
    // Every point of the sweep lies apart from every other.
    bench.source.values = [](int n) {
        const lab::Sample sample = Values(n / 3, (n * 7) % 256);
        return n == 5 ? Unanswered(sample, {1}) : sample;
    };
    bench.run(PlotMode::Xy);
    const std::vector<std::string>& calls = bench.surface.calls;
    const auto point = [](int y, int x) {
        return std::to_string(lab::XyX(x)) + "," + std::to_string(lab::ValueY(y));
    };
    const std::string pointOf4 = point(1, 28);
    const std::string pointOf5 = point(1, 35);
    const std::string pointOf6 = point(2, 42);
    EXPECT_EQ(
        std::count_if(calls.begin(), calls.end(),
                      [&](const std::string& call) { return call.ends_with(" " + pointOf5); }),
        0);
    const auto four = std::find(calls.begin(), calls.end(), "line " + pointOf4);
    ASSERT_NE(four, calls.end());
    EXPECT_EQ(*(four + 1), "move " + pointOf6);
}

// A sweep of a board that answers nothing draws no trace and says so once; one that answers
// later takes it back at its first drawn sample; one that answers from the start says only
// that it draws.
TEST(UnansweredSamples, TheWindowHearsWhetherASweepHasDrawnAnything) {
    struct Case {
        const char* what;
        int answeredFrom;  // the first answered sample; 500: none
        int answeredTo;    // answered before this one
        std::vector<bool> told;
    };
    const std::vector<Case> cases = {
        {"no answer at all", 500, 500, {true}},
        {"answers from sample 3 on", 3, 500, {true, false}},
        {"answers throughout", 0, 500, {false}},
        {"falls silent at sample 100", 0, 100, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlotBench bench;
        std::vector<bool> told;
        bench.context.window.boardSilent = [&](bool silent) { told.push_back(silent); };
        bench.source.values = [&](int n) {
            return n >= c.answeredFrom && n < c.answeredTo ? Values(100)
                                                           : Unanswered(Values(0), {0});
        };
        bench.run(PlotMode::Ad0);
        EXPECT_EQ(told, c.told);
        if (c.answeredFrom == 500) {
            EXPECT_EQ(bench.surface.countStartingWith("line"), 18);  // the grid's lines alone
            EXPECT_EQ(bench.surface.countStartingWith("move"), 18);
        }
    }
}

// "Plotter" keeps what ReadNumber gave for an unanswered sample in the data table (0, or the
// digits that came), as the generator's waveform has always had it.
TEST(UnansweredSamples, ThePlottersDataTableKeepsWhatTheReadGave) {
    PlotBench bench;
    bench.source.values = [](int n) { return n == 7 ? Unanswered(Values(12), {0}) : Values(100); };
    bench.run(PlotMode::Plotter);
    EXPECT_EQ(bench.dataTable[7], 12);
    EXPECT_EQ(bench.dataTable[8], 100);
}

lab::SampleRecord RecordOf(PlotMode mode, const std::vector<lab::Sample>& samples) {
    const lab::PlotModeTraits& modeRow = lab::TraitsOf(mode);
    lab::SampleRecord record = lab::EmptyRecordOf(modeRow);
    for (std::size_t i = 0; i < samples.size(); ++i)
        record.rows.push_back(lab::MakeSampleRow(modeRow, 4.0 * static_cast<double>(i),
                                                 static_cast<int>(i), samples[i]));
    return record;
}

// What "Save samples..." writes for a value without an answer, and that "Open samples..."
// reads it back as one, for every kind of row.
TEST(UnansweredSamples, TheSamplesFileLeavesTheFieldEmptyAndReadsItBackSo) {
    struct Case {
        PlotMode mode;
        std::vector<lab::Sample> samples;
        std::string text;
    };
    const std::vector<Case> cases = {
        {PlotMode::Ad0,
         {Values(5), Unanswered(Values(0), {0}), Values(7)},
         "Time (ms),Index,AD0\r\n0.000,0,5\r\n4.000,1,\r\n8.000,2,7\r\n"},
        {PlotMode::Ad012,
         {Values(1, 2, 3), Unanswered(Values(1, 0, 0), {1, 2})},
         "Time (ms),Index,AD0,AD1,AD2\r\n0.000,0,1,2,3\r\n4.000,1,1,,\r\n"},
        {PlotMode::Port,
         {Values(129), Unanswered(Values(0), {0})},
         "Time (ms),Index,Port 0,Port 1,Port 2,Port 3,Port 4,Port 5,Port 6,Port "
         "7\r\n0.000,0,1,0,0,0,0,0,0,1\r\n"
         "4.000,1,,,,,,,,\r\n"},
        {PlotMode::Xy,
         {Unanswered(Values(9, 0), {1}), Values(1, 2)},
         "Index,Y,X\r\n0,9,\r\n1,1,2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(lab::TraitsOf(c.mode).caption));
        const lab::SampleRecord record = RecordOf(c.mode, c.samples);
        std::string header = lab::SamplesCsvHeader(record);
        ASSERT_TRUE(c.text.starts_with(header)) << header;
        EXPECT_EQ(lab::SamplesCsvText(record), c.text);
        const lab::SampleRecord read = lab::ParseSamplesCsv(c.text, "gaps.csv");
        ASSERT_EQ(read.rows.size(), record.rows.size());
        for (std::size_t i = 0; i < read.rows.size(); ++i) {
            EXPECT_EQ(read.rows[i].unanswered, record.rows[i].unanswered) << "row " << i;
            const lab::Sample back = lab::SampleOf(lab::TraitsOf(c.mode), read.rows[i]);
            EXPECT_EQ(back.unanswered, c.samples[i].unanswered) << "row " << i;
        }
        EXPECT_EQ(lab::SamplesCsvText(read), c.text);
    }
}

// A recording's row leaves the field of each unanswered value empty; read back, the sweep
// holds no value there; the virtual board playing a column passes over such rows.
TEST(UnansweredSamples, ARecordingLeavesTheFieldEmptyAndIsReadAndPlayedSo) {
    const std::vector<int> values = {10, 0, 30};
    EXPECT_EQ(lab::RecordingRow("t", 4, "AD0/1/2", 2, values, std::bitset<lab::kMaxTraces>(0b010)),
              "t,4.000,AD0/1/2,2,10,,30");
    EXPECT_EQ(lab::RecordingRow("t", 4, "AD0/1/2", 2, values), "t,4.000,AD0/1/2,2,10,0,30");

    const std::string text =
        "Clock time,Elapsed (ms),Mode,Index,AD0\r\n"
        "t,0.000,AD0,0,10\r\nt,4.000,AD0,1,\r\nt,8.000,AD0,2,30\r\n";
    const std::vector<lab::RecordedSweep> sweeps = lab::ParseRecordingCsv(text, "rec.csv");
    ASSERT_EQ(sweeps.size(), 1u);
    ASSERT_EQ(sweeps[0].record.rows.size(), 3u);
    EXPECT_TRUE(sweeps[0].record.rows[0].answered(0));
    EXPECT_FALSE(sweeps[0].record.rows[1].answered(0));
    EXPECT_TRUE(sweeps[0].record.rows[2].answered(0));

    const lab::PlayedColumn played = lab::ParsePlayedColumn(text, "rec.csv", "AD0");
    EXPECT_EQ(played.values, (std::vector<std::uint8_t>{10, 30}));
    EXPECT_EQ(played.millis, (std::vector<double>{0, 8}));
}

// The measurements and the summary see the answered values only: the stored 0 of a gap is
// no minimum, no part of the mean, and a trace without answers says so.
TEST(UnansweredSamples, MeasurementsAndTheSummaryPassOverTheGaps) {
    std::vector<lab::Sample> samples;
    for (int i = 0; i < 500; ++i) {
        const lab::Sample sample = Values(i % 50 < 25 ? 200 : 100, 0);
        samples.push_back(i % 10 == 3 ? Unanswered(sample, {0, 1}) : Unanswered(sample, {1}));
    }
    const lab::SampleRecord record = RecordOf(PlotMode::Ad01, samples);
    const std::vector<lab::TraceMeasurement> measured = lab::MeasureSweep(record);
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(measured[0].minimum, 100);
    EXPECT_EQ(measured[0].maximum, 200);
    ASSERT_TRUE(measured[0].period.has_value());
    EXPECT_NEAR(*measured[0].period, 200.0, 200.0 * 0.01);
    EXPECT_TRUE(lab::PointsOf(record, 1).values.empty());

    const lab::SweepSummary summary = lab::SummaryOf(record);
    EXPECT_EQ(summary.samples, 500);
    EXPECT_EQ(summary.unanswered, 500);
    ASSERT_EQ(summary.traces.size(), 2u);
    EXPECT_TRUE(summary.traces[0].answered);
    EXPECT_EQ(summary.traces[0].lowest, 100);
    EXPECT_FALSE(summary.traces[1].answered);
    EXPECT_EQ(lab::AnsweredValues(record, 0), 450);
    EXPECT_EQ(lab::AnsweredValues(record, 1), 0);

    // A bit trace counts the answered samples in which it was 1.
    std::vector<lab::Sample> bits(10, Values(1));
    bits[2] = Unanswered(Values(1), {0});
    bits[3] = Values(0);
    const lab::SweepSummary bitSummary = lab::SummaryOf(RecordOf(PlotMode::Port, bits));
    EXPECT_EQ(bitSummary.unanswered, 1);
    EXPECT_EQ(bitSummary.traces[0].highSamples, 8);
}

// The pointer and a click take the nearest sample that shows: over a gap the one of its
// edges that lies nearer, on either side, and none where nothing shows.
TEST(UnansweredSamples, ThePointerAndTheCursorsPassOverTheGaps) {
    std::vector<lab::Sample> samples(500, Values(100));
    for (int i = 200; i < 300; ++i)
        samples[static_cast<std::size_t>(i)] = Unanswered(Values(0), {0});
    samples[0] = Unanswered(Values(0), {0});
    const lab::SampleRecord record = RecordOf(PlotMode::Ad0, samples);
    const lab::PlotModeTraits& ad0 = lab::TraitsOf(PlotMode::Ad0);
    const auto x = [&](int index) { return lab::ViewX(ad0, {}, index); };
    struct Case {
        const char* what;
        int x;
        int expected;
    };
    const std::vector<Case> cases = {
        {"an answered sample", x(150), 150},    {"just inside the gap's left edge", x(201), 199},
        {"nearer its right edge", x(290), 300}, {"on the unanswered first sample", x(0), 1},
        {"beyond the sweep's end", 891, 499},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lab::NearestShownSample(record, ad0, {}, c.x, 200), c.expected) << c.what;

    const lab::SampleRecord silent =
        RecordOf(PlotMode::Ad0, std::vector<lab::Sample>(20, Unanswered(Values(0), {0})));
    EXPECT_EQ(lab::NearestShownSample(silent, ad0, {}, x(5), 200), -1);
    EXPECT_FALSE(lab::AnySampleShows(silent, ad0));
    EXPECT_TRUE(lab::AnySampleShows(record, ad0));

    // "XY" in the plane: the point of a pair that lacks a value is never taken.
    const lab::PlotModeTraits& xy = lab::TraitsOf(PlotMode::Xy);
    const lab::SampleRecord pairs =
        RecordOf(PlotMode::Xy, {Values(255, 0), Unanswered(Values(0, 255), {0}), Values(0, 200)});
    EXPECT_EQ(lab::NearestShownSample(pairs, xy, {}, lab::XyX(255), lab::ValueY(0)), 2);

    // A cursor on a row where one trace got no answer reads "none" for that trace.
    lab::PlotCursors cursors;
    cursors.place(0);
    cursors.place(1);
    const lab::SampleRecord partly =
        RecordOf(PlotMode::Ad01, {Values(10, 20), Unanswered(Values(30, 0), {1})});
    const lab::CursorReadout readout = lab::ReadCursors(cursors, partly);
    ASSERT_EQ(readout.traces.size(), 2u);
    EXPECT_EQ(readout.traces[0].atSecond, 30);
    EXPECT_EQ(readout.traces[0].difference, 20);
    EXPECT_FALSE(readout.traces[1].atSecond.has_value());
    EXPECT_FALSE(readout.traces[1].difference.has_value());
}

}  // namespace
