// The millisecond clock and the busy wait.

#include <gtest/gtest.h>

#include <chrono>

#include "serial/clock.h"

namespace {

double RealMillisOf(double waitMillis) {
    const auto start = std::chrono::steady_clock::now();
    serial::WaitMillis(waitMillis);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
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
    serial::ClockReset();
    const auto start = std::chrono::steady_clock::now();
    const double before = serial::ClockMillis();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(30)) {
    }
    const double after = serial::ClockMillis();
    EXPECT_NEAR(after - before, 30.0, 3.0);
    const double a = serial::ClockMillis();
    double b = serial::ClockMillis();
    while (b == a)
        b = serial::ClockMillis();
    EXPECT_LT(b - a, 0.1) << "the clock must resolve well below a millisecond";
}

TEST(WaitMillis, WaitsAtLeastTheTimeAndNotMuchLonger) {
    serial::ClockReset();
    for (const double ms : {1.0, 2.5, 20.0}) {
        const double took = RealMillisOf(ms);
        EXPECT_GE(took, ms);
        EXPECT_LT(took, ms + 10.0);
    }
}

TEST(WaitMillis, ZeroAndNegativeReturnAtOnce) {
    serial::ClockReset();
    for (const double ms : {0.0, -1.0, -1000.0})
        EXPECT_LT(RealMillisOf(ms), 1.0) << ms;
}

}  // namespace
