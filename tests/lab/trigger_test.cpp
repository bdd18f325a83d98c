// SPDX-License-Identifier: GPL-3.0-or-later
// The trigger: the edge detector and the pre-trigger share on their own, then triggered plot
// runs on a scripted board whose signals are known sample by sample, so the sweep the plot
// keeps can be checked against the sample numbers it was taken at. What a triggered sweep
// must show: it opens with the samples before the trigger point, the trigger sample at its
// place crossing the level on the edge asked, and the rest as usual; Normal and Single wait
// at the sweep's pace and a stop ends the wait at once; Single ends the run; Auto free-runs.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "lab/plot_fakes.h"
#include "lab/plot_run.h"
#include "lab/raster.h"
#include "lab/trigger.h"

namespace lab_test {
namespace {

using lab::PlotMode;
using lab::TriggerEdge;
using lab::TriggerMode;
using lab::TriggerSettings;

TEST(EdgeDetector, FiresOnTheFirstValueAcrossTheLevelAfterOneBeforeIt) {
    struct Case {
        const char* what;
        std::vector<int> values;
        int level;
        TriggerEdge edge;
        std::vector<int> fires;  // indexes of the values that complete an edge
    };
    const std::vector<Case> cases = {
        {"rising through the level", {10, 50, 100, 150, 200}, 100, TriggerEdge::Rising, {2}},
        {"rising jumps over it", {10, 200, 10, 200}, 100, TriggerEdge::Rising, {1, 3}},
        {"starting above needs a value below first",
         {150, 200, 50, 120},
         100,
         TriggerEdge::Rising,
         {3}},
        {"resting on the level is no second edge",
         {50, 100, 100, 100},
         100,
         TriggerEdge::Rising,
         {1}},
        {"falling through the level", {200, 150, 100, 50}, 100, TriggerEdge::Falling, {2}},
        {"falling needs a value above first", {50, 10, 150, 90}, 100, TriggerEdge::Falling, {3}},
        {"a rising signal has no falling edge",
         {0, 50, 100, 150, 255},
         100,
         TriggerEdge::Falling,
         {}},
        {"level 0 never rises: nothing lies below it",
         {0, 255, 0, 255},
         0,
         TriggerEdge::Rising,
         {}},
        {"level 255 never falls", {255, 0, 255}, 255, TriggerEdge::Falling, {}},
    };
    for (const Case& c : cases) {
        lab::EdgeDetector detector;
        std::vector<int> fires;
        for (std::size_t i = 0; i < c.values.size(); ++i)
            if (detector.feed(c.values[i], c.level, c.edge)) fires.push_back(static_cast<int>(i));
        EXPECT_EQ(fires, c.fires) << c.what;
    }
}

TEST(EdgeDetector, AChangedEdgeArmsAfresh) {
    lab::EdgeDetector detector;
    EXPECT_FALSE(detector.feed(50, 100, TriggerEdge::Rising));  // armed for a rising edge
    // Now falling: 150 arms it, 50 fires; the value before does not count for the new edge.
    EXPECT_FALSE(detector.feed(150, 100, TriggerEdge::Falling));
    EXPECT_TRUE(detector.feed(50, 100, TriggerEdge::Falling));
}

TEST(Trigger, PretriggerSamplesAreTheShareRoundedDownAndLeaveTheTriggerSample) {
    struct Case {
        int count;
        int percent;
        int samples;
    };
    const std::vector<Case> cases = {
        {500, 0, 0},    {500, 10, 50},  {500, 50, 250}, {501, 50, 250},
        {500, 90, 450}, {500, 95, 450}, {500, -5, 0},   {1, 50, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lab::PretriggerSamples(c.count, c.percent), c.samples)
            << c.count << " samples, " << c.percent << " %";
}

TEST(Trigger, WorksInTheAskingModesOnly) {
    for (PlotMode mode : lab::kAllPlotModes) {
        const lab::PlotModeTraits& row = lab::TraitsOf(mode);
        EXPECT_EQ(lab::CanTrigger(row), !row.requests.empty()) << row.caption;
    }
    EXPECT_EQ(lab::TriggerTraceCount(lab::TraitsOf(PlotMode::Ad012)), 3);
    EXPECT_EQ(lab::TriggerTraceCount(lab::TraitsOf(PlotMode::Port)), 8);
}

TEST(Trigger, ABitReadsAsItsLevelAndAnUnansweredValueAsNone) {
    const lab::PlotModeTraits& port = lab::TraitsOf(PlotMode::Port);
    const lab::PlotModeTraits& ad01 = lab::TraitsOf(PlotMode::Ad01);
    EXPECT_EQ(lab::TriggerValue(port, Values(0b100), 2), 255);
    EXPECT_EQ(lab::TriggerValue(port, Values(0b100), 1), 0);
    EXPECT_EQ(lab::TriggerValue(ad01, Values(7, 9), 1), 9);
    lab::Sample gap = Values(7, 9);
    gap.unanswered.set(1);
    EXPECT_EQ(lab::TriggerValue(ad01, gap, 1), std::nullopt);
    EXPECT_EQ(lab::TriggerValue(ad01, gap, 0), 7);
}

// A sine of 100 samples a period around 127, and its copies a quarter and a half period
// later: rising through 128 between samples 0 and 1, 100 and 101, ...
int Sine(int n) {
    return static_cast<int>(std::lround(127 + 120 * std::sin(2 * std::numbers::pi * n / 100)));
}

// The board's signals by sample number: AD0, AD1, AD2 the sine at three phases; the pins a
// counter of every seventh sample, so bit 2 changes every 28 samples.
lab::Sample Signals(PlotMode mode, int n) {
    if (mode == PlotMode::Port) return Values(n / 7 % 256);
    if (mode == PlotMode::Ad1) return Values(Sine(n + 25));
    return Values(Sine(n), Sine(n + 25), Sine(n + 50));
}

class TriggeredRun : public testing::Test {
  protected:
    void SetUp() override {
        // 4 ms a sample, of which the exchange takes 0.5: the run waits in the event loop
        // between samples, and handlers run there.
        bench().sampleTime = "0,2";
        bench().source.takeMillis = 0.5;
        bench().context.window.triggerSettings = [this] { return trigger; };
        bench().context.window.waitingForTrigger = [this](bool waiting) {
            waitingTold.push_back(waiting);
        };
    }

    // Runs `mode` on the known signals.
    void run(PlotMode mode) {
        bench().source.values = [mode](int n) { return Signals(mode, n); };
        bench().run(mode);
    }

    // The sample number a kept row was taken at, from the times the source noted.
    int sampleNumberOf(const lab::SampleRow& row) const {
        const double at = bench().lastCycle.firstTimeMillis() + row.timeMillis;
        for (int n = 0; n < bench().source.taken(); ++n)
            if (std::abs(bench().source.takenAt[static_cast<std::size_t>(n)] - at) < 1e-9) return n;
        return -1;
    }

    PlotBench& bench() const { return *holder; }

    std::unique_ptr<PlotBench> holder = std::make_unique<PlotBench>();
    TriggerSettings trigger{.mode = TriggerMode::Normal};
    std::vector<bool> waitingTold;
};

TEST_F(TriggeredRun, EverySweepOpensWithThePretriggerSamplesAndCrossesTheLevelAtItsPlace) {
    struct Case {
        PlotMode mode;
        int trace;
        TriggerEdge edge;
        int level;
        int percent;
    };
    const std::vector<Case> cases = {
        {PlotMode::Ad0, 0, TriggerEdge::Rising, 128, 10},
        {PlotMode::Ad0, 0, TriggerEdge::Falling, 128, 10},
        {PlotMode::Ad0, 0, TriggerEdge::Rising, 200, 50},
        {PlotMode::Ad1, 0, TriggerEdge::Falling, 60, 0},
        {PlotMode::Ad01, 1, TriggerEdge::Rising, 128, 25},
        {PlotMode::Ad01, 0, TriggerEdge::Falling, 30, 90},
        {PlotMode::Ad012, 2, TriggerEdge::Rising, 180, 10},
        {PlotMode::Port, 2, TriggerEdge::Rising, 0, 10},
        {PlotMode::Port, 4, TriggerEdge::Falling, 0, 50},
    };
    for (const Case& c : cases) {
        const lab::PlotModeTraits& row = lab::TraitsOf(c.mode);
        SCOPED_TRACE(std::string(row.caption) + " trace " + std::to_string(c.trace) + " level " +
                     std::to_string(c.level) + " " + std::to_string(c.percent) + " %");
        holder = std::make_unique<PlotBench>();
        SetUp();
        trigger = {.mode = TriggerMode::Normal,
                   .edge = c.edge,
                   .trace = c.trace,
                   .level = c.level,
                   .pretriggerPercent = c.percent};
        run(c.mode);
        const auto& rows = bench().lastCycle.record().rows;
        ASSERT_EQ(static_cast<int>(rows.size()), row.samples);
        const int at = lab::PretriggerSamples(row.samples, c.percent);
        const bool bits = row.style == lab::TraceStyle::BitSteps;
        const auto value = [&](std::size_t i) {
            const int v = rows[i].traces[static_cast<std::size_t>(c.trace)];
            return bits ? v * 255 : v;
        };
        const int level = bits ? lab::kBitTriggerLevel : c.level;
        const std::size_t trig = static_cast<std::size_t>(at);
        if (c.edge == TriggerEdge::Rising) {
            EXPECT_GE(value(trig), level);
            if (at > 0) {
                EXPECT_LT(value(trig - 1), level);
            }
        } else {
            EXPECT_LE(value(trig), level);
            if (at > 0) {
                EXPECT_GT(value(trig - 1), level);
            }
        }
        // The sweep's rows are samples taken one after the other, the first at time 0.
        EXPECT_DOUBLE_EQ(rows.front().timeMillis, 0);
        const int first = sampleNumberOf(rows.front());
        ASSERT_GE(first, 0);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(rows[i].index, static_cast<int>(i));
            ASSERT_EQ(sampleNumberOf(rows[i]), first + static_cast<int>(i)) << "row " << i;
        }
        // It took no more samples than needed: the edge is the first one after enough
        // samples were in.
        EXPECT_EQ(bench().source.taken(), first + row.samples);
    }
}

TEST_F(TriggeredRun, AnEdgeBeforeThePretriggerSamplesAreInDoesNotCount) {
    // Rising through 128 at samples 1, 101, 201...; 50 % of 500 wants 250 samples first.
    trigger.pretriggerPercent = 50;
    run(PlotMode::Ad0);
    const auto& rows = bench().lastCycle.record().rows;
    ASSERT_EQ(rows.size(), 500u);
    EXPECT_EQ(sampleNumberOf(rows[250]), 301);
}

TEST_F(TriggeredRun, TheEdgeCountsFromTheSampleAfterThePretriggerSamplesOn) {
    // 10 % of 500: 50 samples before the trigger point. A pulse rises at sample `edge` and
    // again 100 samples later.
    struct Case {
        int edge;
        int opensAt;  // the sample number of the trigger point
    };
    for (const Case c : {Case{49, 149}, Case{50, 50}, Case{51, 51}}) {
        holder = std::make_unique<PlotBench>();
        SetUp();
        trigger.level = 100;
        bench().source.values = [c](int n) {
            const bool high = (n >= c.edge && n < c.edge + 10) || n >= c.edge + 100;
            return Values(high ? 200 : 0);
        };
        bench().run(PlotMode::Ad0);
        const auto& rows = bench().lastCycle.record().rows;
        ASSERT_EQ(rows.size(), 500u) << c.edge;
        EXPECT_EQ(sampleNumberOf(rows[50]), c.opensAt) << c.edge;
        EXPECT_EQ(sampleNumberOf(rows[0]), c.opensAt - 50) << c.edge;
    }
}

TEST_F(TriggeredRun, NormalAsksAtTheSweepsPaceWhileItWaitsAndSaysSoAfterASweepsTime) {
    bench().source.values = [](int) { return Values(40); };  // never reaches the level
    bench().clock.onEvents = [this] {
        if (bench().source.taken() >= 1200) bench().stopRequested = true;
    };
    bench().run(PlotMode::Ad0);
    // The wait asked on the schedule, 4 ms apart, and ended at the stop with the sample in
    // hand: no request after it.
    ASSERT_GE(bench().source.taken(), 1200);
    EXPECT_LE(bench().source.taken(), 1201);
    for (int n = 1; n < bench().source.taken(); ++n)
        ASSERT_DOUBLE_EQ(bench().source.takenAt[n] - bench().source.takenAt[0], 4.0 * n) << n;
    EXPECT_EQ(waitingTold, (std::vector<bool>{true, false}));
    // Nothing was kept and only the first cycle's grid was drawn.
    EXPECT_TRUE(bench().lastCycle.record().rows.empty());
    EXPECT_EQ(bench().surface.countStartingWith("rect "), 1);
    RecordingSurface grid;
    lab::Raster(grid);
    EXPECT_EQ(bench().surface.calls, grid.calls);
    EXPECT_TRUE(bench().stopRequested);
}

TEST_F(TriggeredRun, AStopEndsTheWaitAtOnceWhateverTheTimeFieldsHold) {
    bench().source.values = [](int) { return Values(40); };
    bench().sampleTime = "10";  // 200 ms a sample
    bench().repeatTime = "30";
    double stoppedAt = 0;
    bench().clock.onEvents = [&] {
        if (bench().source.taken() == 3 && stoppedAt == 0) {
            stoppedAt = bench().clock.now();
            bench().stopRequested = true;
        }
    };
    bench().run(PlotMode::Ad0);
    EXPECT_EQ(bench().source.taken(), 3);
    EXPECT_LT(bench().clock.now() - stoppedAt, 1.0);
}

TEST_F(TriggeredRun, SingleEndsTheRunAfterOneSweepWithoutTheRepeatWait) {
    trigger.mode = TriggerMode::Single;
    bench().repeatTime = "5";
    run(PlotMode::Ad0);
    EXPECT_EQ(bench().lastCycle.record().rows.size(), 500u);
    // Samples 0 to 50 for the pre-trigger samples up to the edge at sample 101, then 449.
    EXPECT_EQ(bench().source.taken(), 51 + 500);
    EXPECT_LT(bench().clock.now() - bench().source.takenAt.back(), 5.0);
    EXPECT_TRUE(bench().stopRequested);
}

TEST_F(TriggeredRun, NormalRepeatsAndKeepsTheSweepBeforeUntilTheNextTriggerFires) {
    bench().repeatTime = "0,01";  // 10 ms between cycles
    int cycles = 0;
    bench().context.window.sweepEnded = [&] {
        ++cycles;
        if (cycles == 2) bench().stopRequested = true;
    };
    // In the second cycle's wait the first sweep is still on the plot and in the record.
    bool checkedWait = false;
    std::size_t linesOfFirstSweep = 0;
    bench().clock.onEvents = [&] {
        if (cycles == 1 && !checkedWait && bench().lastCycle.record().rows.size() == 500 &&
            bench().source.taken() > 560) {
            checkedWait = true;
            linesOfFirstSweep =
                static_cast<std::size_t>(bench().surface.countStartingWith("line "));
            EXPECT_EQ(bench().surface.countStartingWith("rect "), 2);  // the run's, the trigger's
        }
    };
    run(PlotMode::Ad0);
    EXPECT_EQ(cycles, 2);
    EXPECT_TRUE(checkedWait);
    EXPECT_GT(linesOfFirstSweep, 499u);
    EXPECT_EQ(bench().surface.countStartingWith("rect "), 3);
    EXPECT_EQ(bench().lastCycle.record().rows.size(), 500u);
    EXPECT_TRUE(waitingTold.empty());  // each wait was shorter than a sweep
}

TEST_F(TriggeredRun, AutoFreeRunsAfterASweepsTimeWithoutAnEdge) {
    trigger.mode = TriggerMode::Auto;
    bench().source.values = [](int n) { return Values(40 + n % 3); };
    bench().run(PlotMode::Ad0);
    const auto& rows = bench().lastCycle.record().rows;
    ASSERT_EQ(rows.size(), 500u);
    EXPECT_EQ(sampleNumberOf(rows.front()), 0);
    EXPECT_EQ(sampleNumberOf(rows.back()), 499);
    EXPECT_EQ(bench().source.taken(), 500);
    EXPECT_EQ(rows[7].traces[0], 41);
    EXPECT_TRUE(waitingTold.empty());  // Auto does not wait
}

TEST_F(TriggeredRun, AutoTriggersOnAnEdgeThatComes) {
    trigger.mode = TriggerMode::Auto;
    run(PlotMode::Ad0);
    const auto& rows = bench().lastCycle.record().rows;
    ASSERT_EQ(rows.size(), 500u);
    EXPECT_EQ(sampleNumberOf(rows[50]), 101);
}

TEST_F(TriggeredRun, ALevelChangedDuringTheWaitTakesHoldAtOnce) {
    // A ramp 0..255 again and again; level 255 is never passed rising, 100 is.
    bench().source.values = [](int n) { return Values(n % 256 == 255 ? 0 : n % 256); };
    trigger.level = 255;
    trigger.pretriggerPercent = 0;
    bench().clock.onEvents = [this] {
        if (bench().source.taken() == 1000) trigger.level = 100;
    };
    bench().run(PlotMode::Ad0);
    const auto& rows = bench().lastCycle.record().rows;
    ASSERT_EQ(rows.size(), 500u);
    // Sample 1000 is 1000 % 256 = 232; the ramp next rises through 100 at 1124.
    EXPECT_EQ(sampleNumberOf(rows[0]), 1124);
    EXPECT_EQ(rows[0].traces[0], 100);
}

TEST_F(TriggeredRun, SwitchedOffDuringTheWaitTheSweepBeginsWithTheSamplesSoFar) {
    bench().source.values = [](int n) { return Values(n % 200); };  // rising edges only at 0
    trigger.level = 250;
    bench().clock.onEvents = [this] {
        if (bench().source.taken() == 30) trigger.mode = TriggerMode::Off;
    };
    bench().run(PlotMode::Ad0);
    const auto& rows = bench().lastCycle.record().rows;
    ASSERT_EQ(rows.size(), 500u);
    EXPECT_EQ(sampleNumberOf(rows[0]), 0);
    EXPECT_EQ(sampleNumberOf(rows[499]), 499);
    EXPECT_EQ(bench().source.taken(), 500);
}

TEST_F(TriggeredRun, WhatTakesTheSamplesAsTheyComeGetsTheTriggeredSweepsRows) {
    // A recording hears of each kept sample, the last row of the record: the triggered
    // sweeps' rows, in order, and none of the samples of the waits.
    bench().repeatTime = "0,01";
    std::vector<int> heard;
    int cycles = 0;
    bench().context.window.sampleKept = [&] {
        heard.push_back(sampleNumberOf(bench().lastCycle.record().rows.back()));
    };
    bench().context.window.sweepEnded = [&] {
        if (++cycles == 2) bench().stopRequested = true;
    };
    run(PlotMode::Ad0);
    ASSERT_EQ(heard.size(), 1000u);
    // The first sweep opens at sample 51 (its edge at 101), the second at 551 (edge at 601).
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(heard[static_cast<std::size_t>(i)], 51 + i) << i;
        ASSERT_EQ(heard[static_cast<std::size_t>(500 + i)], 551 + i) << i;
    }
}

TEST_F(TriggeredRun, AGapInTheWatchedTraceIsPassedOver) {
    trigger.pretriggerPercent = 0;
    trigger.level = 100;
    bench().source.values = [](int n) {
        lab::Sample s = Values(n < 10 ? 50 : 150);
        if (n == 10) s.unanswered.set(0);  // the crossing's sample got no answer
        return s;
    };
    bench().run(PlotMode::Ad0);
    EXPECT_EQ(sampleNumberOf(bench().lastCycle.record().rows[0]), 11);
}

TEST_F(TriggeredRun, TheModesWithoutRequestsAndTriggerOffRunAsWithoutATrigger) {
    for (PlotMode mode : {PlotMode::Plotter, PlotMode::Xy, PlotMode::Ad0, PlotMode::Port}) {
        SCOPED_TRACE(std::string(lab::TraitsOf(mode).caption));
        const bool timed = lab::CanTrigger(lab::TraitsOf(mode));
        PlotBench plain;
        plain.sampleTime = "0,2";
        plain.source.takeMillis = 0.5;
        plain.source.values = [mode](int n) { return Signals(mode, n); };
        plain.run(mode);

        holder = std::make_unique<PlotBench>();
        SetUp();
        trigger = timed ? TriggerSettings{} : TriggerSettings{.mode = TriggerMode::Normal};
        run(mode);
        EXPECT_EQ(bench().surface.calls, plain.surface.calls);
        EXPECT_EQ(bench().source.takenAt, plain.source.takenAt);
        EXPECT_EQ(bench().source.calls, plain.source.calls);
    }
}

}  // namespace
}  // namespace lab_test
