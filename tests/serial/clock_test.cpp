// SPDX-License-Identifier: GPL-3.0-or-later
// The millisecond clock and the busy wait.

#include <gtest/gtest.h>

#include <chrono>

#include "serial/clock.h"
#include "support/pseudo_terminal.h"

namespace {

using kestrum_testing::MillisOf;
using kestrum_testing::ThreadCpuMillis;

// Checks the serial clock against steady_clock, and its waits through MillisOf and
// ThreadCpuMillis. Lower bounds on a wait are exact, since it may not end early, while upper
// bounds leave slack for scheduling. Each test calls ClockReset before its first reading or wait,
// so no result depends on the zero point an earlier test left.
double RealMillisOf(double waitMillis) {
    return MillisOf([waitMillis] { serial::WaitMillis(waitMillis); });
}

TEST(Clock, StartsNearZeroAndNeverGoesBack) {
    serial::ClockReset();
    double previous = serial::ClockMillis();
    EXPECT_GE(previous, 0.0);
    EXPECT_LT(previous, 5.0);
    for (int i = 0; i < 100000; ++i) {
        const double now = serial::ClockMillis();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST(Clock, ResetMovesTheZeroPoint) {
    serial::ClockReset();
    serial::WaitMillis(20);
    EXPECT_GE(serial::ClockMillis(), 20.0);
    serial::ClockReset();
    EXPECT_LT(serial::ClockMillis(), 5.0);
}

TEST(Clock, MeasuresRealTimeWithSubMillisecondSteps) {
    using std::chrono::steady_clock;
    const auto millis = [](steady_clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    serial::ClockReset();
    // The four steady_clock readings bracket the two clock readings: s1 to s2 lies inside the
    // measured span and s0 to s3 encloses it, so neither bound needs a tolerance.
    const auto s0 = steady_clock::now();
    const double before = serial::ClockMillis();
    const auto s1 = steady_clock::now();
    while (steady_clock::now() - s1 < std::chrono::milliseconds(30)) {
    }
    const auto s2 = steady_clock::now();
    const double after = serial::ClockMillis();
    const auto s3 = steady_clock::now();
    EXPECT_GE(after - before, millis(s2 - s1));
    EXPECT_LE(after - before, millis(s3 - s0));

    const double a = serial::ClockMillis();
    double b = serial::ClockMillis();
    // Spins until the reading changes, so that b - a is one visible step of the clock.
    while (b == a)
        b = serial::ClockMillis();
    EXPECT_LT(b - a, 0.1) << "the clock must resolve well below a millisecond";
}

TEST(WaitMillis, WaitsAtLeastTheTimeAndNotMuchLonger) {
    serial::ClockReset();
    for (const double ms : {1.0, 2.5, 20.0}) {
        const double took = RealMillisOf(ms);
        EXPECT_GE(took, ms);
        EXPECT_LT(took, ms + 20.0);  // a loaded machine may preempt the wait
    }
}

TEST(WaitMillis, SleepsAndSpinsOnlyItsLastStretch) {
    serial::ClockReset();
    const double cpuBefore = ThreadCpuMillis();
    const double took = RealMillisOf(100);
    // A sleeping thread uses no CPU time, so little more than the final spin should count here; a
    // wait that spun throughout would come near 100.
    const double cpuMillis = ThreadCpuMillis() - cpuBefore;
    EXPECT_GE(took, 100.0);
    EXPECT_LT(cpuMillis, 20.0) << "a wait of 100 ms kept the core busy";
}

TEST(WaitMillis, ZeroAndNegativeReturnAtOnce) {
    serial::ClockReset();
    for (const double ms : {0.0, -1.0, -1000.0})
        EXPECT_LT(RealMillisOf(ms), 5.0) << ms;
}

}  // namespace
