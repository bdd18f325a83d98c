// SPDX-License-Identifier: GPL-3.0-or-later
// The plot run against a scripted source, a fake clock and a recording surface: what each
// mode takes and draws, the sample schedule, stop requests, the repeat wait, closing, and a
// second run started inside a running one.

#include "lab/plot_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lab/plot_fakes.h"
#include "lab/plot_modes.h"
#include "lab/raster.h"

namespace {

using lab::PlotMode;

bool IsBitMode(PlotMode mode) {
    return mode == PlotMode::Bits || mode == PlotMode::Port;
}
using lab_test::PlotBench;
using lab_test::ScriptedSource;
using lab_test::Slice;
using lab_test::Values;

TEST(PlotRun, EachModeTakesItsSamplesAfterItsDiscards) {
    struct Case {
        PlotMode mode;
        int samples;
        std::vector<std::string> before;  // source calls before the first take
        std::vector<std::string> timers;
        std::vector<double> busyWaits;
        std::string penWidth;
    };
    const std::vector<Case> cases = {
        {PlotMode::Plotter,
         256,
         {"timeout 1200", "discard"},
         {"Timer1 off", "Timer2 off"},
         {},
         "width 3"},
        {PlotMode::Plotter2,
         250,
         {"discard", "discard"},
         {"Timer1 off", "Timer2 off"},
         {},
         "width 3"},
        {PlotMode::Xy, 513, {"discard", "discard"}, {"Timer1 off", "Timer2 off"}, {}, "width 3"},
        {PlotMode::Bits, 250, {"discard"}, {"Timer1 off", "Timer2 off"}, {}, "width 1"},
        {PlotMode::Ad0, 500, {"discard"}, {"Timer1 off", "Timer2 off"}, {}, "width 3"},
        {PlotMode::Ad1, 500, {"discard"}, {"Timer1 off", "Timer2 off"}, {}, "width 3"},
        {PlotMode::Ad01, 500, {"discard"}, {"Timer1 off"}, {}, "width 3"},
        {PlotMode::Ad012, 500, {"discard", "discard"}, {"Timer1 off"}, {20}, "width 3"},
        {PlotMode::Port, 501, {"discard"}, {"Timer1 off", "Timer2 off"}, {}, "width 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(lab::TraitsOf(c.mode).caption));
        PlotBench bench;
        bench.run(c.mode);
        EXPECT_EQ(bench.source.taken(), c.samples);
        EXPECT_EQ(Slice(bench.source.calls, 0, c.before.size()), c.before);
        EXPECT_EQ(bench.source.calls.at(c.before.size()), "take");
        EXPECT_EQ(bench.timerCalls, c.timers);
        EXPECT_EQ(bench.clock.busyWaits, c.busyWaits);
        EXPECT_EQ(Slice(bench.surface.sinceLastFrame(), 1 + 18 * 2, 2),
                  (std::vector<std::string>{"color 0,0,0", c.penWidth}));
        EXPECT_EQ(bench.surface.count("rect 10,10 892,370"), 1);  // one cycle for a repeat of 0
        EXPECT_TRUE(bench.stopRequested);
    }
}

TEST(PlotRun, ALateSampleDoesNotMoveTheSchedule) {
    PlotBench bench;
    bench.sampleTime = "1";  // 20 ms per sample
    bench.source.whileTaking = [&](int n) {
        if (n == 5) bench.clock.advance(70);  // an exchange that takes far too long
        if (n == 12) bench.stopRequested = true;
    };
    bench.run(PlotMode::Ad0);

    ASSERT_EQ(bench.source.taken(), 13);
    const double origin = bench.source.takenAt[0];
    struct Due {
        int sample;
        double at;  // ms after the origin
    };
    // Sample 5 ends at 171 ms; 6, 7 and 8 are overdue and follow at once, 9 is on time again.
    const std::vector<Due> dues = {{1, 20},  {4, 80},  {5, 100}, {6, 171},
                                   {7, 172}, {8, 173}, {9, 180}, {12, 240}};
    for (const Due& due : dues)
        EXPECT_NEAR(bench.source.takenAt[static_cast<std::size_t>(due.sample)] - origin, due.at,
                    0.5)
            << "sample " << due.sample;
}

TEST(PlotRun, AStopRequestEndsTheRunAtOnceWithoutDrawingOrKeepingTheSampleInHand) {
    for (PlotMode mode :
         {PlotMode::Plotter, PlotMode::Plotter2, PlotMode::Xy, PlotMode::Bits, PlotMode::Ad0,
          PlotMode::Ad1, PlotMode::Ad01, PlotMode::Ad012, PlotMode::Port}) {
        SCOPED_TRACE(std::string(lab::TraitsOf(mode).caption));
        PlotBench bench;
        bench.repeatTime = "1";
        bench.sampleTime = "0,2";
        bench.source.whileTaking = [&](int n) {
            if (n == 7) bench.stopRequested = true;  // a menu item while sample 7 is read
        };
        bench.run(mode);
        EXPECT_EQ(bench.source.taken(), 8);
        ASSERT_EQ(bench.lastCycle.record().rows.size(), 7u);
        EXPECT_EQ(bench.lastCycle.record().rows.back().index, 6);
        EXPECT_EQ(bench.surface.count("rect 10,10 892,370"), 1);
        // Neither the repeat wait nor anything else is waited out.
        EXPECT_LT(bench.clock.now() - bench.source.takenAt.back(), 2.0);
        EXPECT_TRUE(bench.stopRequested);
    }
}

TEST(PlotRun, TheSampleInHandLeavesNoMarkOnAGridDrawnWhileItWasRead) {
    // The Kestrum menu item draws the grid afresh while a sample is read; the sample must not
    // be drawn from the old pen position onto the new grid.
    for (PlotMode mode : {PlotMode::Ad0, PlotMode::Ad012, PlotMode::Port, PlotMode::Plotter}) {
        SCOPED_TRACE(std::string(lab::TraitsOf(mode).caption));
        PlotBench bench;
        bench.source.whileTaking = [&](int n) {
            if (n != 40) return;
            bench.stopRequested = true;
            lab::Raster(bench.surface);
        };
        bench.run(mode);
        EXPECT_EQ(bench.surface.count("rect 10,10 892,370"), 2);
        const std::vector<std::string> afterGrid = bench.surface.sinceLastFrame();
        const auto lines =
            std::count_if(afterGrid.begin(), afterGrid.end(),
                          [](const std::string& c) { return c.rfind("line", 0) == 0; });
        EXPECT_EQ(lines, 18) << "the grid's lines and nothing else";
    }
}

TEST(PlotRun, LongTimeFieldsEndAtOnceOnAStopRequestWithNoRequestAfterIt) {
    struct Case {
        std::string repeatTime;
        std::string sampleTime;
        std::vector<PlotMode> modes;
    };
    const std::vector<PlotMode> timed = {PlotMode::Ad0, PlotMode::Ad012, PlotMode::Port};
    const std::vector<PlotMode> all = {PlotMode::Ad0, PlotMode::Ad012, PlotMode::Port,
                                       PlotMode::Plotter, PlotMode::Xy};
    // 1e308 s is no finite number of milliseconds; 99999 s/div is 2000 s a sample, 99999 s
    // of repeat 27.8 hours.
    const std::vector<Case> cases = {{"1e308", "0", all},
                                     {"99999", "0", all},
                                     {"0", "1e308", timed},
                                     {"0", "99999", timed},
                                     {"1e308", "1e308", timed}};
    for (const Case& c : cases) {
        for (PlotMode mode : c.modes) {
            SCOPED_TRACE(std::string(lab::TraitsOf(mode).caption) + " repeat \"" + c.repeatTime +
                         "\" s/div \"" + c.sampleTime + "\"");
            PlotBench bench;
            bench.repeatTime = c.repeatTime;
            bench.sampleTime = c.sampleTime;
            double stoppedAt = -1;
            int takenBeforeStop = 0;
            bench.clock.onEvents = [&] {
                // A menu item a minute into the run.
                if (stoppedAt < 0 && bench.clock.now() >= 1000 + 60000) {
                    bench.stopRequested = true;
                    stoppedAt = bench.clock.now();
                    takenBeforeStop = bench.source.taken();
                }
            };
            bench.run(mode);
            ASSERT_GE(stoppedAt, 0);
            EXPECT_LT(bench.clock.now() - stoppedAt, 1.0);
            EXPECT_EQ(bench.source.taken(), takenBeforeStop) << "a request after the stop";
        }
    }
}

TEST(PlotRun, SavedSamplesAreTheSamplesDrawn) {
    struct Case {
        PlotMode mode;
        int rows;
        int lastIndex;
    };
    // "Plotter" reads 256 samples into DataTable but draws the first 250.
    const std::vector<Case> cases = {
        {PlotMode::Plotter, 250, 249}, {PlotMode::Plotter2, 250, 249}, {PlotMode::Xy, 513, 512},
        {PlotMode::Bits, 250, 249},    {PlotMode::Ad0, 500, 499},      {PlotMode::Ad1, 500, 499},
        {PlotMode::Ad01, 500, 499},    {PlotMode::Ad012, 500, 499},    {PlotMode::Port, 501, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(lab::TraitsOf(c.mode).caption));
        PlotBench bench;
        bench.source.values = [](int n) { return Values(n % 256, (n * 7) % 256, (n * 3) % 256); };
        bench.run(c.mode);
        const auto& rows = bench.lastCycle.record().rows;
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
        EXPECT_EQ(rows.front().index, 0);
        EXPECT_EQ(rows.back().index, c.lastIndex);
        EXPECT_EQ(rows.back().traces[0],
                  IsBitMode(c.mode) ? (c.lastIndex % 256) & 1 : c.lastIndex % 256);
    }
}

TEST(PlotRun, XyDoesNotDrawThePairReadWhileStopping) {
    PlotBench bench;
    bench.source.whileTaking = [&](int n) {
        if (n == 3) bench.stopRequested = true;
    };
    bench.run(PlotMode::Xy);
    EXPECT_EQ(bench.source.taken(), 4);
    EXPECT_EQ(bench.surface.countStartingWith("line"), 18 + 2);  // the grid, then pairs 1 and 2
}

TEST(PlotRun, RepeatTimeDecidesHowManyCyclesRun) {
    struct Case {
        std::string repeatTime;
        double stopAtMillis;  // a menu item once the clock passes this; < 0: never
        int stopAtSample;     // a menu item while this sample is read; < 0: never
        int cycles;
    };
    const std::vector<Case> cases = {
        {"0", -1, -1, 1},
        {"", -1, -1, 1},
        {"abc", -1, -1, 1},
        {"0,0", -1, -1, 1},
        // A cycle is 500 samples of 1 ms, then 1 s of waiting: stopped inside the third.
        {"1", 1000 + 3200, -1, 3},
        {"-1", -1, 1600, 4},  // no pause between cycles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("repeat time \"" + c.repeatTime + "\"");
        PlotBench bench;
        bench.repeatTime = c.repeatTime;
        bench.clock.onEvents = [&] {
            if (c.stopAtMillis >= 0 && bench.clock.now() >= c.stopAtMillis)
                bench.stopRequested = true;
        };
        bench.source.whileTaking = [&](int n) {
            if (n == c.stopAtSample) bench.stopRequested = true;
        };
        bench.run(PlotMode::Ad0);
        EXPECT_EQ(bench.surface.count("rect 10,10 892,370"), c.cycles);
    }
}

TEST(PlotRun, AStreamingModeStopsWaitingForASilentBoardOnAStopRequest) {
    for (PlotMode mode : {PlotMode::Plotter, PlotMode::Plotter2, PlotMode::Xy, PlotMode::Bits}) {
        SCOPED_TRACE(std::string(lab::TraitsOf(mode).caption));
        PlotBench bench;
        bench.repeatTime = "1";
        bench.dataTable.fill(7);
        bench.source.inputArrives = false;
        double stoppedAt = 0;
        bench.clock.onEvents = [&] {
            if (bench.clock.now() >= 1500 && !bench.stopRequested) {
                bench.stopRequested = true;
                stoppedAt = bench.clock.now();
            }
        };
        bench.run(mode);
        EXPECT_EQ(bench.source.taken(), 0);
        EXPECT_EQ(bench.surface.sinceLastFrame().size(), 1u + 18 * 2);  // the grid alone
        editor::DataTable untouched;
        untouched.fill(7);
        EXPECT_EQ(bench.dataTable, untouched);
        EXPECT_LT(bench.clock.now() - stoppedAt, 1.0);  // the repeat wait ends with it
    }
}

TEST(PlotRun, AMenuItemAndClosingEachEndTheRepeatWaitAtOnce) {
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closing" : "menu item");
        PlotBench bench;
        bench.repeatTime = "100";
        double sweepEnd = 0;
        bench.clock.onEvents = [&] {
            if (bench.source.taken() == 500 && !bench.stopRequested) {
                sweepEnd = bench.clock.now();
                bench.stopRequested = true;
                bench.windowClosing = closing;
            }
        };
        bench.run(PlotMode::Ad0);
        EXPECT_EQ(bench.surface.count("rect 10,10 892,370"), 1);
        EXPECT_LT(bench.clock.now() - sweepEnd, 1.0);
    }
}

TEST(PlotRun, ClosingEndsTheWaitForTheNextSampleWithoutAnotherRequest) {
    PlotBench bench;
    bench.sampleTime = "1000";  // 20 s per sample
    bench.clock.onEvents = [&] {
        bench.stopRequested = true;
        bench.windowClosing = true;
    };
    bench.run(PlotMode::Port);
    EXPECT_EQ(bench.source.taken(), 1);
    EXPECT_LT(bench.clock.now() - bench.source.takenAt[0], 10.0);
}

TEST(PlotRun, ASecondRunInsideTheFirstDrawsAndTheFirstEndsWithoutDrawingItsSample) {
    PlotBench bench;
    bench.repeatTime = "1";
    ScriptedSource inner(bench.clock);
    inner.values = [](int) { return Values(50); };
    inner.whileTaking = [&](int n) {
        if (n == 600) bench.stopRequested = true;  // a menu item in the inner run's 2nd cycle
    };
    bench.source.whileTaking = [&](int n) {
        if (n == 10) bench.run(PlotMode::Ad1, inner);  // "AD1" clicked while sample 10 is read
    };
    bench.run(PlotMode::Ad0);

    EXPECT_EQ(inner.taken(), 601);
    EXPECT_EQ(bench.source.taken(), 11);
    EXPECT_EQ(bench.surface.count("rect 10,10 892,370"), 3);  // outer cycle, two inner cycles
    // Neither run draws the sample it was reading when the stop came: the plot ends with the
    // inner run's sample 99 of its second cycle.
    EXPECT_EQ(bench.surface.calls.back(), "line 186,298");
    EXPECT_EQ(bench.lastCycle.record().mode, "AD1");
    EXPECT_EQ(bench.lastCycle.record().rows.size(), 100u);
    EXPECT_TRUE(bench.stopRequested);
}

TEST(PlotRun, PlotterWritesEachSampleIntoTheDataTable) {
    struct Case {
        int stopAtSample;
        int written;
    };
    for (const Case& c : std::vector<Case>{{-1, 256}, {99, 100}}) {
        SCOPED_TRACE(c.stopAtSample);
        PlotBench bench;
        bench.dataTable.fill(7);
        bench.source.values = [](int n) { return Values(n % 256); };
        bench.source.whileTaking = [&](int n) {
            if (n == c.stopAtSample) bench.stopRequested = true;
        };
        bench.run(PlotMode::Plotter);
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(bench.dataTable[static_cast<std::size_t>(i)], i < c.written ? i : 7)
                << "entry " << i;
    }
}

TEST(PlotRun, NoOtherModeWritesTheDataTable) {
    for (PlotMode mode : {PlotMode::Plotter2, PlotMode::Xy, PlotMode::Bits, PlotMode::Ad0,
                          PlotMode::Ad1, PlotMode::Ad01, PlotMode::Ad012, PlotMode::Port}) {
        PlotBench bench;
        bench.run(mode);
        EXPECT_EQ(bench.dataTable, editor::DataTable{}) << lab::TraitsOf(mode).caption;
    }
}

// What the window was handed at each sample kept: the last row's index, and how many samples
// the board had given by then.
struct Handed {
    int index;
    int takenByThen;
};

TEST(PlotRun, EachSampleKeptIsHandedOnTheMomentItIsTaken) {
    struct Case {
        PlotMode mode;
        int stopWhileReading;  // -1: none
        int handed;            // samples handed on in the run
    };
    const std::vector<Case> cases = {
        {PlotMode::Ad0, -1, 500},     {PlotMode::Ad0, 120, 120}, {PlotMode::Port, -1, 501},
        {PlotMode::Plotter, -1, 250},  // samples 250 to 255 are not drawn, so not kept
        {PlotMode::Xy, 300, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(lab::TraitsOf(c.mode).caption) + " stop at " +
                     std::to_string(c.stopWhileReading));
        PlotBench bench;
        std::vector<Handed> handed;
        bench.context.window.sampleKept = [&] {
            handed.push_back({bench.lastCycle.record().rows.back().index, bench.source.taken()});
        };
        bench.source.whileTaking = [&](int n) {
            if (n == c.stopWhileReading) bench.stopRequested = true;
        };
        bench.run(c.mode);
        ASSERT_EQ(handed.size(), static_cast<std::size_t>(c.handed));
        for (std::size_t i = 0; i < handed.size(); ++i) {
            ASSERT_EQ(handed[i].index, static_cast<int>(i));
            ASSERT_EQ(handed[i].takenByThen, static_cast<int>(i) + 1) << "handed on late";
        }
        EXPECT_EQ(bench.lastCycle.record().rows.size(), handed.size());
    }
}

}  // namespace
