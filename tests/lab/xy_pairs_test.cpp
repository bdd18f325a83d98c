// SPDX-License-Identifier: GPL-3.0-or-later
// AD0/1's kept sweep seen as AD0 against AD1: the pairs it gives and where they are drawn.

#include "lab/xy_pairs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lab/kept_sweep_drawing.h"
#include "lab/plot_fakes.h"
#include "lab/plot_geometry.h"

namespace {

using lab::PlotMode;
using lab_test::PlotBench;
using lab_test::RecordingSurface;
using lab_test::Values;

// Runs a sweep on the fake bench and returns its record by value, as the bench ends with this
// function. Samples count from 0 and the stop is requested while number `samples` is being taken,
// so the record keeps those before it: 4 gives samples 0 to 3. The values and the hook must be set
// before run().
lab::SampleRecord RecordOfRun(PlotMode mode, int samples,
                              const std::function<lab::Sample(int)>& values) {
    PlotBench bench;
    bench.source.values = values;
    bench.source.whileTaking = [&](int n) {
        if (n == samples) bench.stopRequested = true;
    };
    bench.run(mode);
    return bench.lastCycle.record();
}

// Takes AD0 first, but the text puts x first, and x comes from AD1.
std::string Point(int ad0, int ad1) {
    return std::to_string(lab::XyX(ad1)) + "," + std::to_string(lab::ValueY(ad0));
}

// The calls that draw the pairs, after the grid and the pen.
std::vector<std::string> CurveCalls(const lab::SampleRecord& record) {
    RecordingSurface surface;
    lab::DrawKeptSweep(lab::XyPairsOf(record), {}, surface);
    std::vector<std::string> calls = surface.sinceLastFrame();
    // Other calls must go before the grid is cut off, because the cut below counts only moves and
    // lines.
    std::erase_if(calls, [](const std::string& call) {
        return !call.starts_with("move ") && !call.starts_with("line ");
    });
    // The grid is 18 lines of one move and one line call each, so the first 36 calls are dropped.
    // A change to the grid's line count must be followed here.
    calls.erase(calls.begin(), calls.begin() + 18 * 2);  // the grid's lines
    return calls;
}

// The record of an XY sweep is refused too, and other modes give an empty set of rows.
TEST(XyPairs, OnlyASweepOfAd01HasPairs) {
    const auto ramp = [](int n) { return Values(n, 2 * n, 7); };
    for (const PlotMode mode : {PlotMode::Ad0, PlotMode::Ad1, PlotMode::Ad012, PlotMode::Port,
                                PlotMode::Plotter2, PlotMode::Xy}) {
        const lab::SampleRecord record = RecordOfRun(mode, 3, ramp);
        EXPECT_FALSE(lab::HasXyPairs(record)) << lab::TraitsOf(mode).caption;
        EXPECT_TRUE(lab::XyPairsOf(record).rows.empty()) << lab::TraitsOf(mode).caption;
    }
    // The right mode is not enough: a record without rows has no pairs.
    EXPECT_FALSE(lab::HasXyPairs(lab::EmptyRecordOf(lab::TraitsOf(PlotMode::Ad01))));
    EXPECT_TRUE(lab::HasXyPairs(RecordOfRun(PlotMode::Ad01, 3, ramp)));
}

// The traces keep their places, AD0 in 0 and AD1 in 1; the axes are assigned only when drawing.
// Sample 1 holds 10 and 150, so its point lies at x of 150 and y of 10.
TEST(XyPairs, Ad0IsVerticalAndAd1HorizontalWithIndexAndTimeKept) {
    const lab::SampleRecord record =
        RecordOfRun(PlotMode::Ad01, 4, [](int n) { return Values(10 * n, 200 - 50 * n); });
    const lab::SampleRecord pairs = lab::XyPairsOf(record);
    EXPECT_EQ(pairs.mode, "XY");
    ASSERT_EQ(pairs.rows.size(), record.rows.size());
    for (std::size_t i = 0; i < pairs.rows.size(); ++i) {
        EXPECT_EQ(pairs.rows[i].traces[0], record.rows[i].traces[0]) << i;
        EXPECT_EQ(pairs.rows[i].traces[1], record.rows[i].traces[1]) << i;
        EXPECT_EQ(pairs.rows[i].index, record.rows[i].index) << i;
        EXPECT_EQ(pairs.rows[i].timeMillis, record.rows[i].timeMillis) << i;
    }
    EXPECT_EQ(CurveCalls(record),
              (std::vector<std::string>{"move " + Point(0, 200), "line " + Point(10, 150),
                                        "line " + Point(20, 100), "line " + Point(30, 50)}));
}

// A sample missing either value leaves a gap in the curve: the pen lifts there and goes on
// at the next full pair.
TEST(XyPairs, ASampleWithoutBothValuesIsAGap) {
    struct Case {
        const char* what;
        std::size_t missing;  // the value of sample 1 the board did not answer
    };
    for (const Case& c : {Case{"AD0 missing", 0}, Case{"AD1 missing", 1}}) {
        const lab::SampleRecord record = RecordOfRun(PlotMode::Ad01, 4, [&](int n) {
            lab::Sample sample = Values(n * 20 + 5, 250 - n * 20);
            // The sample still carries numbers, 25 and 230, so the gap must come from the
            // unanswered mark and not from the values.
            if (n == 1) sample.unanswered.set(c.missing);
            return sample;
        });
        // Sample 0 leaves a lone move, sample 1 nothing, sample 2 a new move, and only sample 3
        // draws a line.
        EXPECT_EQ(CurveCalls(record),
                  (std::vector<std::string>{"move " + Point(5, 250), "move " + Point(45, 210),
                                            "line " + Point(65, 190)}))
            << c.what;
    }
}

}  // namespace
