// SPDX-License-Identifier: GPL-3.0-or-later
// What the last sweep showed, in numbers: each trace's range, or for bit traces in how many
// samples the bit was 1; told after every sweep, before the repeat wait.

#include "lab/sweep_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/plot_fakes.h"

namespace {

using lab::PlotMode;
using lab_test::PlotBench;
using lab_test::Values;

std::string Described(const lab::SweepSummary& s) {
    std::string text = std::string(s.mode) + " " + std::to_string(s.samples);
    for (const lab::TraceSummary& t : s.traces) {
        text += " | " + std::string(t.name) + " ";
        text += s.bitTraces ? std::to_string(t.highSamples)
                            : std::to_string(t.lowest) + ".." + std::to_string(t.highest);
    }
    return text;
}

TEST(SweepSummary, RangesOfValueTracesAndHighCountsOfBitTraces) {
    struct Case {
        PlotMode mode;
        std::string summary;
    };
    // 2 (0b10) in the even samples, 6 (0b110) in the odd ones, 252 in the one at 101.
    const std::vector<Case> cases = {
        {PlotMode::Ad0, "AD0 500 | AD0 2..252"},
        {PlotMode::Ad01, "AD0/1 500 | AD0 2..252 | AD1 7..7"},
        {PlotMode::Port,
         "Port 0...7 501 | Port 0 0 | Port 1 500 | Port 2 250 | Port 3 1 | "
         "Port 4 1 | Port 5 1 | Port 6 1 | Port 7 1"},
    };
    for (const Case& c : cases) {
        PlotBench bench;
        bench.source.values = [](int n) {
            return Values(n == 101 ? 252 : (n % 2 == 1 ? 6 : 2), 7);
        };
        bench.run(c.mode);
        EXPECT_EQ(Described(lab::SummaryOf(bench.lastCycle.record())), c.summary);
    }
}

TEST(SweepSummary, BeforeAnySweepThereIsNone) {
    const lab::SweepSummary none = lab::SummaryOf(lab::LastCycle().record());
    EXPECT_TRUE(none.mode.empty());
    EXPECT_EQ(none.samples, 0);
    EXPECT_TRUE(none.traces.empty());
}

TEST(SweepSummary, TheWindowHearsOfEachSweepBeforeItsRepeatWait) {
    PlotBench bench;
    bench.repeatTime = "0,01";  // three sweeps, then a stop in the third repeat wait
    int sweeps = 0;
    bench.context.window.sweepEnded = [&] {
        ++sweeps;
        EXPECT_EQ(bench.lastCycle.record().rows.size(), 500u);
        if (sweeps == 3) bench.stopRequested = true;
    };
    bench.run(PlotMode::Ad1);
    EXPECT_EQ(sweeps, 3);
}

}  // namespace
