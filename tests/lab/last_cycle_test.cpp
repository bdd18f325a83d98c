// SPDX-License-Identifier: GPL-3.0-or-later
// "Save samples...": the last cycle's samples as CSV, one row per sample drawn.

#include "lab/last_cycle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lab/plot_fakes.h"

namespace {

using lab::PlotMode;
using lab_test::PlotBench;
using lab_test::Values;

// The CSV of a run of `mode` stopped while the sample after `last` was read: that one is
// neither drawn nor kept.
std::string CsvOfRun(PlotMode mode, int last, const std::function<lab::Sample(int)>& values) {
    PlotBench bench;
    bench.sampleTime = "1";  // 20 ms per sample
    bench.source.values = values;
    bench.source.whileTaking = [&](int n) {
        if (n == last + 1) bench.stopRequested = true;
    };
    bench.run(mode);
    return lab::SamplesCsvText(bench.lastCycle.record());
}

TEST(SamplesCsv, OneRowPerSampleWithTimeIndexAndOneColumnPerTrace) {
    struct Case {
        PlotMode mode;
        std::string csv;
    };
    const auto rising = [](int n) { return Values(n, 2 * n, 5); };
    const std::vector<Case> cases = {
        {PlotMode::Ad01,
         "Time (ms),Index,AD0,AD1\r\n0.000,0,0,0\r\n20.000,1,1,2\r\n40.000,2,2,4\r\n"},
        {PlotMode::Ad012,
         // The schedule's origin lies before the 20 ms pause: sample 1 is due at once.
         "Time (ms),Index,AD0,AD1,AD2\r\n0.000,0,0,0,5\r\n1.000,1,1,2,5\r\n20.000,2,2,4,5\r\n"},
        {PlotMode::Ad1, "Time (ms),Index,AD1\r\n0.000,0,0\r\n20.000,1,1\r\n40.000,2,2\r\n"},
        {PlotMode::Plotter, "Index,Value\r\n0,0\r\n1,1\r\n2,2\r\n"},
        {PlotMode::Plotter2, "Index,Value 1,Value 2\r\n0,0,0\r\n1,1,2\r\n2,2,4\r\n"},
        {PlotMode::Xy, "Index,Y,X\r\n0,0,0\r\n1,1,2\r\n2,2,4\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvOfRun(c.mode, 2, rising), c.csv) << lab::TraitsOf(c.mode).caption;
}

TEST(SamplesCsv, BitModesHaveOneColumnPerBit) {
    const auto fives = [](int) { return Values(5); };
    EXPECT_EQ(CsvOfRun(PlotMode::Port, 1, fives),
              "Time (ms),Index,Port 0,Port 1,Port 2,Port 3,Port 4,Port 5,Port 6,Port 7\r\n"
              "0.000,0,1,0,1,0,0,0,0,0\r\n20.000,1,1,0,1,0,0,0,0,0\r\n");
    EXPECT_EQ(CsvOfRun(PlotMode::Bits, 1, fives),
              "Index,Bit 0,Bit 1,Bit 2,Bit 3,Bit 4,Bit 5,Bit 6,Bit 7\r\n"
              "0,1,0,1,0,0,0,0,0\r\n1,1,0,1,0,0,0,0,0\r\n");
}

TEST(SamplesCsv, BeforeAnyCycleOnlyTheHeader) {
    EXPECT_EQ(lab::SamplesCsvText(lab::LastCycle().record()), "Index\r\n");
}

TEST(SamplesCsv, EachCycleReplacesTheLastOne) {
    PlotBench bench;
    bench.repeatTime = "-1";
    bench.source.values = [](int n) { return Values(n % 256); };
    bench.source.whileTaking = [&](int n) {
        if (n == 504) bench.stopRequested = true;  // sample 4 of the second cycle
    };
    bench.run(PlotMode::Ad0);
    const lab::SampleRecord& record = bench.lastCycle.record();
    ASSERT_EQ(record.rows.size(), 4u);
    EXPECT_EQ(record.rows[0].index, 0);
    EXPECT_EQ(record.rows[0].traces[0], 500 % 256);
    EXPECT_DOUBLE_EQ(record.rows[0].timeMillis, 0);
}

}  // namespace
