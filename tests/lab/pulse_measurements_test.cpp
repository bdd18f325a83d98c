// SPDX-License-Identifier: GPL-3.0-or-later
// RMS, pulse widths and rise and fall times over kept samples: a table of synthetic signals
// whose true figures are known from their shape (a trapezoid's ramps, a rectangle's duty,
// a sine's 10 % and 90 % points), clean and noisy, sampled in sample numbers and in
// milliseconds; and where the signal does not support a figure (an edge faster than the
// sampling, edges that disagree, a flat line) none is claimed.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "lab/measurements.h"

namespace {

constexpr int kSamples = 500;

// One period of a trapezoid from `low` to `high`: a rise over `rise` samples' time, `top`
// at the high level, a fall over `fall`, then low for the rest of `period`.
std::function<double(double)> Trapezoid(double period, double rise, double top, double fall,
                                        double low = 20, double high = 220) {
    return [=](double t) {
        const double p = std::fmod(t, period);
        if (p < rise) return low + (high - low) * p / rise;
        if (p < rise + top) return high;
        if (p < rise + top + fall) return high - (high - low) * (p - rise - top) / fall;
        return low;
    };
}

std::function<double(double)> Sine(double period, double centre, double amplitude) {
    return
        [=](double t) { return centre + amplitude * std::sin(2 * std::numbers::pi * t / period); };
}

// `kSamples` samples `interval` apart (in the axis' unit) of `wave` at times measured in
// samples, with normal noise of `sigma` counts from a fixed start.
lab::TracePoints Sampled(const std::function<double(double)>& wave, double interval,
                         double sigma = 0) {
    std::mt19937 engine(7);
    lab::TracePoints points;
    for (int i = 0; i < kSamples; ++i) {
        const double u1 = (static_cast<double>(engine()) + 1) / 4294967296.0;
        const double u2 = static_cast<double>(engine()) / 4294967296.0;
        const double noise =
            sigma * std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
        points.positions.push_back(i * interval);
        points.values.push_back(
            static_cast<int>(std::clamp(std::lround(wave(i) + noise), 0L, 255L)));
    }
    return points;
}

// What a figure should be: none, or a value within a tolerance.
struct Truth {
    std::optional<double> value;
    double tolerance = 0;
};
constexpr Truth kNone{};

void ExpectFigure(const char* figure, const std::optional<double>& measured, const Truth& truth) {
    if (!truth.value) {
        EXPECT_FALSE(measured.has_value()) << figure << " claimed: " << measured.value_or(0);
        return;
    }
    ASSERT_TRUE(measured.has_value()) << figure << " not claimed";
    EXPECT_NEAR(*measured, *truth.value, truth.tolerance) << figure;
}

// The 10 % to 90 % time of a sine of `period` between its levels: the levels lie at the 2nd
// and 98th percentile of its values, a hair inside the peaks.
double SineRiseTime(double period) {
    const double peak = std::sin(std::numbers::pi * (0.5 - 0.02));
    const double edge = std::asin(0.8 * peak);
    return 2 * edge / (2 * std::numbers::pi) * period;
}

// The RMS of a trapezoid from its shape: over a ramp the squares integrate to
// (L² + LH + H²) / 3 of its length.
double TrapezoidRms(double period, double rise, double top, double fall, double low = 20,
                    double high = 220) {
    const double ramps = (low * low + low * high + high * high) / 3;
    const double rest = period - rise - top - fall;
    return std::sqrt(((rise + fall) * ramps + top * high * high + rest * low * low) / period);
}

TEST(PulseMeasurements, MatchTheKnownFiguresOfEachSignal) {
    struct Case {
        const char* name;
        lab::TracePoints points;
        Truth rms;
        Truth highWidth;
        Truth lowWidth;
        Truth rise;
        Truth fall;
    };
    const double rectangleRms = std::sqrt(0.3 * 200 * 200 + 0.7 * 50 * 50);
    // Five periods of 100 samples a sweep. A trapezoid crosses its middle (120, within a few
    // counts) halfway up its rise and halfway down its fall: 20 up, 30 high and 10 down gives
    // a high time of 45 samples; its edges take 80 % of its ramps.
    const std::vector<Case> cases = {
        {"trapezoid: rise 20, top 30, fall 10 of 100",
         Sampled(Trapezoid(100, 20, 30, 10), 1),
         {TrapezoidRms(100, 20, 30, 10), 0.5},
         {45, 1},
         {55, 1},
         {16, 0.5},
         {8, 0.5}},
        {"the same in ms, 4 ms a sample",
         Sampled(Trapezoid(100, 20, 30, 10), 4),
         {TrapezoidRms(100, 20, 30, 10), 0.5},
         {180, 4},
         {220, 4},
         {64, 2},
         {32, 2}},
        {"the same with noise sigma 1",
         Sampled(Trapezoid(100, 20, 30, 10), 1, 1),
         {TrapezoidRms(100, 20, 30, 10), 1},
         {45, 1},
         {55, 1},
         {16, 1},
         {8, 1}},
        {"rectangle 50/200, duty 30 % of 100",
         Sampled(Trapezoid(100, 0.001, 30, 0.001, 50, 200), 1),
         {rectangleRms, 0.5},
         {30, 0.5},
         {70, 0.5},
         kNone,
         kNone},
        {"trapezoid with a rise of 2 samples: no rise time",
         Sampled(Trapezoid(100, 2, 48, 10), 1),
         {TrapezoidRms(100, 2, 48, 10), 0.5},
         {54, 1},
         {46, 1},
         kNone,
         {8, 0.5}},
        {"sine 127 +-100 of 100 samples",
         Sampled(Sine(100, 127, 100), 1),
         {std::sqrt(127.0 * 127 + 100.0 * 100 / 2), 0.3},
         {50, 0.5},
         {50, 0.5},
         {SineRiseTime(100), 0.5},
         {SineRiseTime(100), 0.5}},
        {"flat 100",
         Sampled([](double) { return 100.0; }, 1),
         {100, 1e-9},
         kNone,
         kNone,
         kNone,
         kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lab::TraceMeasurement m = lab::MeasureTrace(c.points);
        ExpectFigure("RMS", m.rms, c.rms);
        ExpectFigure("high width", m.highWidth, c.highWidth);
        ExpectFigure("low width", m.lowWidth, c.lowWidth);
        ExpectFigure("rise time", m.riseTime, c.rise);
        ExpectFigure("fall time", m.fallTime, c.fall);
    }
}

TEST(PulseMeasurements, TheRmsOfAPeriodicSignalIsThatOfItsWholePeriods) {
    // Two and a half periods of 200: the half period left over is the rise and the top,
    // which would weigh too much in an RMS over the whole sweep.
    const lab::TraceMeasurement m = lab::MeasureTrace(Sampled(Trapezoid(200, 40, 60, 20), 1));
    ASSERT_TRUE(m.period.has_value());
    ASSERT_TRUE(m.rms.has_value());
    EXPECT_NEAR(*m.rms, TrapezoidRms(200, 40, 60, 20), 0.5);
}

TEST(PulseMeasurements, EdgesThatDisagreeGiveNoEdgeTime) {
    // Rises of 10 and of 40 samples in turn; the falls are alike.
    const auto wave = [](double t) {
        const bool slow = static_cast<int>(t / 200) % 2 == 1;
        return Trapezoid(200, slow ? 40 : 10, 60, 20)(t);
    };
    const lab::TraceMeasurement m = lab::MeasureTrace(Sampled(wave, 1));
    EXPECT_FALSE(m.riseTime.has_value());
    ASSERT_TRUE(m.fallTime.has_value());
    EXPECT_NEAR(*m.fallTime, 16, 0.5);
}

TEST(PulseMeasurements, ABitTraceHasPulseWidthsAndNoRmsOrEdgeTimes) {
    lab::TracePoints points;
    for (int i = 0; i < kSamples; ++i) {
        points.positions.push_back(i);
        points.values.push_back(i % 200 < 80 ? 1 : 0);
    }
    const lab::TraceMeasurement m = lab::MeasureTrace(points, lab::TraceKind::Bit);
    EXPECT_FALSE(m.rms || m.riseTime || m.fallTime);
    ASSERT_TRUE(m.highWidth && m.lowWidth);
    EXPECT_NEAR(*m.highWidth, 80, 0.5);
    EXPECT_NEAR(*m.lowWidth, 120, 0.5);
}

}  // namespace
