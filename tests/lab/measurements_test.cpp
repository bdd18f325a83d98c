// SPDX-License-Identifier: GPL-3.0-or-later
// Measurements over kept samples: synthetic waves of known period and duty cycle, sampled
// as a sweep samples them.

#include "lab/measurements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

// `count` samples `interval` ms apart of `wave` (a function of the time in ms).
lab::TracePoints Sampled(int count, double interval, const std::function<int(double)>& wave) {
    lab::TracePoints points;
    for (int i = 0; i < count; ++i) {
        const double t = i * interval;
        points.positions.push_back(t);
        points.values.push_back(wave(t));
    }
    return points;
}

// The virtual board's AD0 with its sine table: one entry a millisecond, 256 to a period.
int BoardSine(double millis) {
    const int entry = static_cast<int>(std::floor(millis)) % 256;
    return static_cast<int>(
        std::lround(127.0 + 127.0 * std::sin(2 * std::numbers::pi * entry / 256)));
}

// A rectangle of `period` ms, high (`high`) for the share `duty` of it, low (`low`) after.
std::function<int(double)> Rectangle(double period, double duty, int low = 0, int high = 255) {
    return [=](double t) { return std::fmod(t, period) < duty * period ? high : low; };
}

TEST(Measurements, PeriodOfTheBoardSineWithinOnePercent) {
    // 0.2 s a grid column: 4 ms a sample, 500 samples, about eight periods of 256 ms.
    const lab::TraceMeasurement m = lab::MeasureTrace(Sampled(500, 4, BoardSine));
    ASSERT_TRUE(m.period.has_value());
    EXPECT_NEAR(*m.period, 256.0, 2.56);
    EXPECT_NEAR(lab::FrequencyOf(*m.period), 3.90625, 0.039);
    EXPECT_EQ(m.minimum, 0);
    EXPECT_EQ(m.maximum, 254);
    EXPECT_EQ(m.peakToPeak, 254);
    EXPECT_NEAR(*m.duty, 0.5, 4.0 / 256);
}

TEST(Measurements, DutyCycleAndPeriodOfRectanglesWithinOneSample) {
    struct Case {
        double period;
        double duty;
        double interval;
    };
    const Case cases[] = {
        {256, 0.5, 4},  {256, 0.25, 4}, {256, 0.75, 4}, {100, 0.1, 1},
        {40, 0.5, 1.5}, {33, 0.3, 1},   {64, 0.5, 0.6},
    };
    for (const Case& c : cases) {
        const lab::TraceMeasurement m =
            lab::MeasureTrace(Sampled(500, c.interval, Rectangle(c.period, c.duty)));
        ASSERT_TRUE(m.period && m.duty) << c.period << " " << c.duty;
        EXPECT_NEAR(*m.period, c.period, c.interval) << c.period << " " << c.duty;
        EXPECT_NEAR(*m.duty, c.duty, c.interval / c.period) << c.period << " " << c.duty;
    }
}

TEST(Measurements, MinMaxMeanAndPeakToPeakAreThoseOfTheSamples) {
    lab::TracePoints points;
    points.values = {7, 200, 13, 13, 90};
    points.positions = {0, 1, 2, 3, 4};
    const lab::TraceMeasurement m = lab::MeasureTrace(points);
    EXPECT_EQ(m.minimum, 7);
    EXPECT_EQ(m.maximum, 200);
    EXPECT_DOUBLE_EQ(m.mean, (7 + 200 + 13 + 13 + 90) / 5.0);
    EXPECT_EQ(m.peakToPeak, 193);
}

TEST(Measurements, NoPeriodWithFewerThanTwoRisingCrossings) {
    const std::vector<std::function<int(double)>> waves = {
        [](double) { return 77; },                               // flat
        [](double t) { return t < 100 ? 0 : 255; },              // one step up
        [](double t) { return t < 300 ? 0 : 255; },              // one step up, late
        [](double t) { return static_cast<int>(t / 2) % 256; },  // one ramp, one fall
    };
    for (const auto& wave : waves) {
        const lab::TraceMeasurement m = lab::MeasureTrace(Sampled(500, 1, wave));
        EXPECT_FALSE(m.period.has_value());
        EXPECT_FALSE(m.duty.has_value());
    }
    EXPECT_FALSE(lab::MeasureTrace({}).period.has_value());
}

TEST(Measurements, NoiseAroundTheMiddleGivesNoExtraCrossings) {
    // A 100 ms rectangle from 50 to 150 whose edges each ring three times across the middle
    // by 5, within the band of a tenth of the span.
    const auto ringing = [](double t) {
        const double phase = std::fmod(t, 100);
        if (phase < 3 || (phase >= 50 && phase < 53))
            return static_cast<int>(t) % 2 == 0 ? 95 : 105;
        return phase < 50 ? 150 : 50;
    };
    const lab::TraceMeasurement m = lab::MeasureTrace(Sampled(500, 1, ringing));
    ASSERT_TRUE(m.period.has_value());
    EXPECT_NEAR(*m.period, 100, 1);
}

TEST(Measurements, ABitWithoutPeriodsHasTheShareOfOnesAsDuty) {
    lab::SampleRecord record;
    record.mode = "Bit 0...7";
    record.traceCount = 8;
    for (int i = 0; i < 200; ++i) {
        lab::SampleRow row;
        row.index = i;
        row.traces[0] = (i / 10) % 2 == 0 ? 1 : 0;  // a period of 20 samples, half of it 1
        row.traces[1] = 1;                          // always 1
        row.traces[2] = i < 50 ? 1 : 0;             // one fall
        record.rows.push_back(row);
    }
    const std::vector<lab::TraceMeasurement> bits = lab::MeasureSweep(record);
    ASSERT_EQ(bits.size(), 8U);
    ASSERT_TRUE(bits[0].period.has_value());
    EXPECT_NEAR(*bits[0].period, 20, 0.01);  // samples: "Bit 0...7" has no times
    EXPECT_NEAR(*bits[0].duty, 0.5, 0.01);
    EXPECT_DOUBLE_EQ(*bits[1].duty, 1.0);
    EXPECT_DOUBLE_EQ(*bits[2].duty, 0.25);
    EXPECT_DOUBLE_EQ(*bits[7].duty, 0.0);
    EXPECT_FALSE(bits[1].period.has_value());
}

}  // namespace
