// SPDX-License-Identifier: GPL-3.0-or-later
// Where the modes draw: values and sample numbers mapped to the plot area's pixels, the
// bit traces, and the trace colours, as the drawing calls of a recorded sweep show them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lab/plot_fakes.h"
#include "lab/plot_geometry.h"
#include "lab/plot_modes.h"

namespace {

using lab::PlotMode;
using lab_test::PlotBench;
using lab_test::Slice;
using lab_test::Values;

// The calls a sweep of `mode` draws after the grid and its pen set-up.
std::vector<std::string> SweepCalls(PlotBench& bench, PlotMode mode) {
    bench.run(mode);
    std::vector<std::string> calls = bench.surface.sinceLastFrame();
    // The grid is one call followed by eighteen move and line pairs, 37 calls in all. With them
    // gone, index 0 is the pen colour, index 1 the width and index 2 the first move, which the
    // tests below count on.
    calls.erase(calls.begin(), calls.begin() + 1 + 18 * 2);  // the grid
    return calls;
}

// The run has to appear unbroken and in order; the same calls with others between them do not
// match.
bool Contains(const std::vector<std::string>& calls, const std::vector<std::string>& run) {
    return std::search(calls.begin(), calls.end(), run.begin(), run.end()) != calls.end();
}

TEST(PlotGeometry, ValuesAndSamplesLandOnTheirPixels) {
    struct Case {
        const char* what;
        int actual;
        int expected;
    };
    // Y falls as the value grows: 357 pixels cover 255 steps, 1.4 a value, so 100 lands at 368 -
    // 140 = 228 and 1 at 366.6, rounded to 367. The third argument of SweepX is the x of sample 0.
    const std::vector<Case> cases = {
        {"value 0", lab::ValueY(0), 368},
        {"value 255", lab::ValueY(255), 11},
        {"value 100", lab::ValueY(100), 228},
        {"value 1", lab::ValueY(1), 367},
        {"streamed sample 249", lab::SweepX(249, lab::kStreamedStep, 12), 888},
        {"timed sample 499", lab::SweepX(499, lab::kTimedStep, 12), 890},
        {"timed sample 500", lab::SweepX(500, lab::kTimedStep, 12), 892},
        {"timed sample 1", lab::SweepX(1, lab::kTimedStep, 13), 15},
        {"XY 0", lab::XyX(0), 13},
        {"XY 255", lab::XyX(255), 890},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(PlotGeometry, BitTracesRiseTwentyTwoPixelsAboveTheirBaseLines) {
    const int base[8] = {367, 332, 296, 260, 225, 189, 153, 117};
    const int set[8] = {345, 310, 274, 238, 203, 167, 131, 95};
    for (int bit = 0; bit < 8; ++bit) {
        EXPECT_EQ(lab::BitY(bit, 0), base[bit]) << "bit " << bit;
        EXPECT_EQ(lab::BitY(bit, 255), set[bit]) << "bit " << bit;
        // A bit alone, then every bit but that one, shows that neighbours do not move a trace: for
        // bit 3, 8 gives 238 and 247 gives 260.
        EXPECT_EQ(lab::BitY(bit, 1 << bit), set[bit]) << "bit " << bit;
        EXPECT_EQ(lab::BitY(bit, 255 ^ (1 << bit)), base[bit]) << "bit " << bit;
    }
}

TEST(SweepDrawing, PlotterOfAConstant100IsALineAtY228FromX12To888) {
    PlotBench bench;
    const std::vector<std::string> calls = SweepCalls(bench, PlotMode::Plotter);
    EXPECT_EQ(Slice(calls, 0, 3),
              (std::vector<std::string>{"color 0,0,0", "width 3", "move 12,228"}));
    EXPECT_EQ(calls.back(), "line 888,228");
    // The surface still holds the grid, hence the 18 taken off. 250 samples need 249 lines, since
    // the first sample is only a move.
    EXPECT_EQ(bench.surface.countStartingWith("line") - 18, 249);
    EXPECT_TRUE(std::all_of(calls.begin() + 3, calls.end(), [](const std::string& call) {
        // The size check comes first because the unsigned subtraction would wrap on a shorter
        // call. The comma makes the whole y coordinate match.
        return call.size() > 4 && call.substr(call.size() - 4) == ",228";
    }));
}

TEST(SweepDrawing, XyPutsItsPairsInTheCorners) {
    PlotBench bench;
    // The first value of a pair sets the height and the second the x: (255, 0) is drawn at 13,11
    // and (0, 255) at 890,368.
    bench.source.values = [](int n) { return n % 2 == 0 ? Values(255, 0) : Values(0, 255); };
    const std::vector<std::string> calls = SweepCalls(bench, PlotMode::Xy);
    EXPECT_EQ(calls.at(2), "move 13,11");
    EXPECT_EQ(calls.at(3), "line 890,368");
    EXPECT_EQ(calls.at(4), "line 13,11");
}

TEST(SweepDrawing, BitsOneThenZeroDropsTheBit0TraceAtX16) {
    PlotBench bench;
    bench.source.values = [](int n) { return Values(n == 0 ? 1 : 0); };
    const std::vector<std::string> calls = SweepCalls(bench, PlotMode::Bits);
    EXPECT_EQ(calls.at(1), "width 1");
    // The first step, bit 0 first: across at the old level, then the edge to the new one.
    EXPECT_EQ(Slice(calls, 2, 6),
              (std::vector<std::string>{"move 12,345", "line 16,345", "line 16,367", "move 12,332",
                                        "line 16,332", "line 16,332"}));
    // Bit 7 stays clear, so its edge has no height and the same line call comes twice.
    EXPECT_TRUE(Contains(calls, {"move 12,117", "line 16,117", "line 16,117"}));
    EXPECT_EQ(calls.back(), "line 888,117");  // the traces end at x = 888
}

TEST(SweepDrawing, PortWith128RunsTheBit7TraceAtY95ToX892) {
    PlotBench bench;
    bench.source.values = [](int) { return Values(128); };
    const std::vector<std::string> calls = SweepCalls(bench, PlotMode::Port);
    EXPECT_TRUE(Contains(calls, {"move 12,95", "line 14,95", "line 14,95"}));
    EXPECT_TRUE(Contains(calls, {"move 890,95", "line 892,95", "line 892,95"}));
    EXPECT_TRUE(Contains(calls, {"move 890,332", "line 892,332", "line 892,332"}));
    // Only bit 7 is at y 95, and only its last step reaches x 892: once going across, once for the
    // flat edge.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "line 892,95"), 2);
}

TEST(SweepDrawing, AnalogTracesTakeTheirColoursAndLeaveThePenBlack) {
    struct Case {
        PlotMode mode;
        std::vector<std::string> segment;  // the calls of sample 1
    };
    // At 1.4 pixels a value, 10, 20 and 30 lie at y 354, 340 and 326. Sample 0 is at x 13; sample
    // 1 is at 15 in the timed modes and at 17 in Plotter2, whose step is twice as wide and whose
    // traces share one colour.
    const std::vector<Case> cases = {
        {PlotMode::Ad01,
         {"color 0,0,0", "move 13,354", "line 15,354", "color 255,0,0", "move 13,340",
          "line 15,340"}},
        {PlotMode::Ad012,
         {"color 0,0,0", "move 13,354", "line 15,354", "color 255,0,0", "move 13,340",
          "line 15,340", "color 0,128,0", "move 13,326", "line 15,326"}},
        {PlotMode::Plotter2, {"move 13,354", "line 17,354", "move 13,340", "line 17,340"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(lab::TraitsOf(c.mode).caption));
        PlotBench bench;
        bench.source.values = [](int) { return Values(10, 20, 30); };
        const std::vector<std::string> calls = SweepCalls(bench, c.mode);
        EXPECT_EQ(Slice(calls, 0, 2), (std::vector<std::string>{"color 0,0,0", "width 3"}));
        EXPECT_EQ(Slice(calls, 2, c.segment.size()), c.segment);
        // The modes that switch colours must end on black, or the next drawing would start in the
        // last trace's colour; Plotter2 never switches, so its last call is a line.
        EXPECT_EQ(bench.surface.calls.back(),
                  c.mode == PlotMode::Plotter2 ? "line 889,340" : "color 0,0,0");
    }
}

TEST(SweepDrawing, TimedTracesEndAtTheirLastSample) {
    struct Case {
        PlotMode mode;
        std::string last;
    };
    // One trace starts at x 12 and ends at 890; with two traces the closing call is the pen's
    // return to black.
    const std::vector<Case> cases = {
        {PlotMode::Ad0, "line 890,228"},
        {PlotMode::Ad1, "line 890,228"},
        {PlotMode::Ad01, "color 0,0,0"},
    };
    for (const Case& c : cases) {
        PlotBench bench;
        const std::vector<std::string> calls = SweepCalls(bench, c.mode);
        EXPECT_EQ(calls.back(), c.last) << lab::TraitsOf(c.mode).caption;
    }
    PlotBench bench;
    const std::vector<std::string> calls = SweepCalls(bench, PlotMode::Ad01);
    // The line before that colour call ends one pixel further right, as this mode starts at x 13.
    EXPECT_EQ(calls.at(calls.size() - 2), "line 891,228");  // the red AD1 trace
}

}  // namespace
