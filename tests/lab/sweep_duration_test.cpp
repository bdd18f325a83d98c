// SPDX-License-Identifier: GPL-3.0-or-later
// A sweep's real time against the time its grid claims: what the schedule keeps, what a slow
// board stretches, and where the plot says so.

#include "lab/sweep_duration.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lab/plot_fakes.h"
#include "lab/plot_run.h"

namespace {

using lab::PlotMode;
using lab_test::PlotBench;

TEST(SweepDuration, ASweepOffItsScheduleByMoreThanTwoPercentTellsBothTimes) {
    struct Case {
        PlotMode mode;
        std::string sampleTime;  // Edit10
        double takeMillis;       // the board's time to answer a sample
        std::optional<double> scheduled;
        std::optional<double> real;  // none: on time
        double claimed = 0;
    };
    const Case cases[] = {
        // 4 ms a sample, answered in 1 ms: on time.
        {PlotMode::Ad0, "0,2", 1, 4, std::nullopt},
        // Answered in 6.48 ms: the 500 samples take 3.23 s on a grid of 2 s.
        {PlotMode::Ad0, "0,2", 6.48, 4, 499 * 6.48, 499 * 4},
        // The 20 ms pause of "AD0/1/2" lies inside the schedule: its first samples catch
        // up, 1 % short.
        {PlotMode::Ad012, "0,2", 1, 4, std::nullopt},
        // No pause asked for: any real time differs from the grid's none.
        {PlotMode::Ad1, "0", 1, 0, 499.0, 0},
        // The streaming modes have no schedule: the board sets their pace.
        {PlotMode::Plotter, "0,2", 6.48, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(lab::TraitsOf(c.mode).caption) + " " + c.sampleTime);
        PlotBench bench;
        bench.sampleTime = c.sampleTime;
        bench.source.takeMillis = c.takeMillis;
        bench.run(c.mode);
        EXPECT_EQ(bench.lastCycle.record().scheduledMillis, c.scheduled);
        const std::optional<lab::SweepDuration> off =
            lab::DurationOffGrid(bench.lastCycle.record());
        ASSERT_EQ(off.has_value(), c.real.has_value());
        if (off) {
            EXPECT_NEAR(off->realMillis, *c.real, 0.01 * *c.real);
            EXPECT_DOUBLE_EQ(off->claimedMillis, c.claimed);
        }
    }
}

// A record of samples `first` to `last`, `interval` ms apart, on a schedule of 4 ms.
lab::SampleRecord Timed(int first, int last, double interval) {
    lab::SampleRecord record;
    record.mode = "AD0";
    record.timed = true;
    record.traceCount = 1;
    record.scheduledMillis = 4;
    for (int i = first; i <= last; ++i)
        record.rows.push_back({(i - first) * interval, i, {}});
    return record;
}

TEST(SweepDuration, TwoPercentEitherWayIsOnTime) {
    struct Case {
        int first;
        int last;
        double interval;
        bool off;
    };
    const Case cases[] = {
        {0, 499, 4 * 1.019, false}, {0, 499, 4 * 1.021, true}, {0, 499, 4 * 0.981, false},
        {0, 499, 4 * 0.979, true},  {0, 49, 6, true},          {0, 49, 4, false},
        {0, 0, 9, false},  // one sample has no duration
    };
    for (const Case& c : cases) {
        const std::optional<lab::SweepDuration> off =
            lab::DurationOffGrid(Timed(c.first, c.last, c.interval));
        EXPECT_EQ(off.has_value(), c.off) << c.last << " " << c.interval;
    }
    lab::SampleRecord opened = Timed(0, 499, 9);
    opened.scheduledMillis.reset();  // read back from a file: no schedule known
    EXPECT_FALSE(lab::DurationOffGrid(opened).has_value());
}

}  // namespace
