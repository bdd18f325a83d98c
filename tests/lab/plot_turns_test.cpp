// SPDX-License-Identifier: GPL-3.0-or-later
// Plot runs taking turns: a mode asked for while a run goes on ends that run (no further
// sample, no repeat wait) and runs after it, never inside it; a click with no run going on
// runs exactly as a plain run does.

#include "lab/plot_turns.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lab/plot_fakes.h"
#include "lab/plot_modes.h"

namespace {

using lab::PlotMode;
using lab::PlotTurns;
using lab_test::PlotBench;

// Plot runs on a bench through the turns, with what happened in which order.
struct TurnsBench {
    TurnsBench() {
        bench.source.whileTaking = [this](int n) {
            if (duringSample) duringSample(n);
        };
    }

    PlotBench bench;
    std::vector<std::string> log;  // "begin AD0 at 0", "end AD0 at 11"
    std::function<void(int n)> duringSample;
    PlotTurns turns{
        bench.stopRequested, [this](PlotMode mode) {
            const std::string caption(lab::TraitsOf(mode).caption);
            log.push_back("begin " + caption + " at " + std::to_string(bench.source.taken()));
            bench.run(mode);
            log.push_back("end " + caption + " at " + std::to_string(bench.source.taken()));
        }};
};

TEST(PlotTurns, AModeAskedForWhileARunGoesOnRunsAfterItsEnd) {
    // What the user does while sample 10 of an "AD0" run is being read.
    struct Click {
        std::optional<PlotMode> mode;  // a plot button; none: a menu item or Esc
    };
    struct Case {
        const char* name;
        std::vector<Click> clicks;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"another mode",
         {{PlotMode::Ad1}},
         {"begin AD0 at 0", "end AD0 at 11", "begin AD1 at 11", "end AD1 at 511"}},
        {"the same mode",
         {{PlotMode::Ad0}},
         {"begin AD0 at 0", "end AD0 at 11", "begin AD0 at 11", "end AD0 at 511"}},
        {"three clicks: the last one follows",
         {{PlotMode::Ad0}, {PlotMode::Ad1}, {PlotMode::Port}},
         {"begin AD0 at 0", "end AD0 at 11", "begin Port 0...7 at 11", "end Port 0...7 at 511"}},
        {"a click, then a menu item", {{PlotMode::Ad1}, {}}, {"begin AD0 at 0", "end AD0 at 11"}},
        {"a menu item, then a click",
         {{}, {PlotMode::Ad1}},
         {"begin AD0 at 0", "end AD0 at 11", "begin AD1 at 11", "end AD1 at 511"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TurnsBench turns;
        turns.bench.repeatTime = "1";  // each run would repeat its sweeps
        std::vector<std::string> logWhenClicksReturned;
        turns.duringSample = [&](int n) {
            if (n == 10) {
                for (const Click& click : c.clicks) {
                    if (click.mode) {
                        turns.turns.ask(*click.mode);
                    } else {
                        turns.bench.stopRequested = true;  // what a menu item does
                        turns.turns.dropNext();
                    }
                }
                logWhenClicksReturned = turns.log;
            }
            // A menu item ends the run after the switch in its first sweep.
            if (n == 510) turns.bench.stopRequested = true;
        };
        turns.turns.ask(PlotMode::Ad0);
        EXPECT_EQ(turns.log, c.log);
        // Each click returned at once, inside the first run: nothing had started in it.
        EXPECT_EQ(logWhenClicksReturned, std::vector<std::string>{"begin AD0 at 0"});
        EXPECT_FALSE(turns.turns.running());
        EXPECT_TRUE(turns.bench.stopRequested);
    }
}

TEST(PlotTurns, ASwitchInTheRepeatWaitEndsItAtOnce) {
    TurnsBench turns;
    turns.bench.repeatTime = "1e308";  // a wait that never ends by itself
    bool asked = false;
    double askedAt = 0;
    double secondBegan = 0;
    turns.bench.clock.onEvents = [&] {
        if (!asked && turns.bench.source.taken() == 500) {
            asked = true;
            askedAt = turns.bench.clock.now();
            turns.turns.ask(PlotMode::Ad1);
        }
    };
    turns.duringSample = [&](int n) {
        if (n == 500) secondBegan = turns.bench.clock.now();
        if (n == 999) turns.bench.stopRequested = true;
    };
    turns.turns.ask(PlotMode::Ad0);
    ASSERT_TRUE(asked);
    EXPECT_EQ(turns.log, (std::vector<std::string>{"begin AD0 at 0", "end AD0 at 500",
                                                   "begin AD1 at 500", "end AD1 at 1000"}));
    EXPECT_LT(secondBegan - askedAt, 5.0) << "the first run's repeat wait held up the switch";
}

TEST(PlotTurns, AClickWithNoRunGoingOnIsAPlainRun) {
    PlotBench plain;
    plain.repeatTime = "0";
    plain.run(PlotMode::Ad012);
    TurnsBench turns;
    turns.turns.ask(PlotMode::Ad012);
    EXPECT_EQ(turns.bench.surface.calls, plain.surface.calls);
    EXPECT_EQ(turns.bench.source.calls, plain.source.calls);
    EXPECT_EQ(turns.bench.source.takenAt, plain.source.takenAt);
    EXPECT_EQ(turns.bench.clock.busyWaits, plain.clock.busyWaits);
}

TEST(PlotTurns, ARunThatAnErrorEndsLetsTheNextClickRun) {
    bool stopRequested = false;
    std::vector<PlotMode> ran;
    bool fail = true;
    PlotTurns* self = nullptr;
    PlotTurns turns(stopRequested, [&](PlotMode mode) {
        ran.push_back(mode);
        if (fail) {
            self->ask(PlotMode::Ad1);  // clicked meanwhile: dropped with the failed run
            throw std::runtime_error("the port failed");
        }
    });
    self = &turns;
    EXPECT_THROW(turns.ask(PlotMode::Ad0), std::runtime_error);
    EXPECT_FALSE(turns.running());
    fail = false;
    turns.ask(PlotMode::Port);
    EXPECT_EQ(ran, (std::vector<PlotMode>{PlotMode::Ad0, PlotMode::Port}));
}

}  // namespace
