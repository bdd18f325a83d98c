// SPDX-License-Identifier: GPL-3.0-or-later
// Measurements over kept samples: synthetic waves of known period and duty cycle, sampled
// as a sweep samples them, clean, noisy, clipped, too short or without any period.

#include "lab/measurements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <string>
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

// A rectangle's edge lies somewhere between two samples: the period, over several periods,
// comes within a sample, but the duty cycle is given only where the samples pin it down to
// one percentage point, which takes about a hundred samples a period (fewer where the
// sampling drifts along the rectangle from period to period).
TEST(Measurements, DutyCycleAndPeriodOfRectanglesWithinOneSample) {
    struct Case {
        double period;
        double duty;
        double interval;
        bool dutyPinned;
    };
    const Case cases[] = {
        {256, 0.5, 4, false}, {256, 0.25, 4, false}, {256, 0.75, 4, false},
        {100, 0.1, 1, true},  {40, 0.5, 1.5, false}, {33, 0.3, 1, false},
        {64, 0.5, 0.6, true}, {256, 0.25, 2, true},  {256, 0.75, 1.5, true},
    };
    for (const Case& c : cases) {
        const lab::TraceMeasurement m =
            lab::MeasureTrace(Sampled(500, c.interval, Rectangle(c.period, c.duty)));
        ASSERT_TRUE(m.period.has_value()) << c.period << " " << c.duty;
        EXPECT_NEAR(*m.period, c.period, c.interval) << c.period << " " << c.duty;
        ASSERT_EQ(m.duty.has_value(), c.dutyPinned) << c.period << " " << c.duty;
        if (m.duty) {
            EXPECT_NEAR(*m.duty, c.duty, 0.01) << c.period << " " << c.duty;
        }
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
    for (int i = 0; i < 500; ++i) {
        lab::SampleRow row;
        row.index = i;
        row.traces[0] = (i / 10) % 2 == 0 ? 1 : 0;   // a period of 20 samples, half of it 1
        row.traces[1] = 1;                           // always 1
        row.traces[2] = i < 125 ? 1 : 0;             // one fall
        row.traces[3] = (i / 100) % 2 == 0 ? 1 : 0;  // a period of 200 samples
        record.rows.push_back(row);
    }
    const std::vector<lab::TraceMeasurement> bits = lab::MeasureSweep(record);
    ASSERT_EQ(bits.size(), 8U);
    ASSERT_TRUE(bits[0].period.has_value());
    EXPECT_NEAR(*bits[0].period, 20, 0.01);  // samples: "Bit 0...7" has no times
    // Ten samples of 1 a period: the bit rose and fell somewhere between two samples, so its
    // share of the period lies anywhere from 45 to 55 %.
    EXPECT_FALSE(bits[0].duty.has_value());
    ASSERT_TRUE(bits[3].period && bits[3].duty);
    EXPECT_NEAR(*bits[3].period, 200, 0.01);
    EXPECT_NEAR(*bits[3].duty, 0.5, 0.01);
    EXPECT_DOUBLE_EQ(*bits[1].duty, 1.0);
    EXPECT_DOUBLE_EQ(*bits[2].duty, 0.25);
    EXPECT_DOUBLE_EQ(*bits[7].duty, 0.0);
    EXPECT_FALSE(bits[1].period.has_value());
}

// Noise from a fixed start, the same on every machine: the engine's numbers are fixed by the
// standard, and Box and Muller's transform turns two of them into one normal deviate.
class Random {
  public:
    explicit Random(std::uint32_t start) : engine_(start) {}
    double normal() {
        const double u1 = (static_cast<double>(engine_()) + 1) / 4294967296.0;  // (0, 1]
        const double u2 = static_cast<double>(engine_()) / 4294967296.0;
        return std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
    }
    int bit() { return static_cast<int>(engine_() & 1U); }
    double uniform() { return static_cast<double>(engine_()) / 4294967296.0; }

  private:
    std::mt19937 engine_;
};

int Counts(double value) {
    return static_cast<int>(std::clamp(std::lround(value), 0L, 255L));
}

// A signal of the table: its value at a time in ms (with the noise it carries), and what a
// measurement should find in it.
struct Signal {
    std::string name;
    std::function<int(double, Random&)> value;
    std::optional<double> period;  // ms; none: the signal has none, nothing may be claimed
    double duty = 0.5;
    // From which seconds per column on a period, and a duty cycle, must be given (a clean
    // signal with enough periods and samples in the sweep).
    double periodFrom = HUGE_VAL;
    double dutyFrom = HUGE_VAL;
    // The board reads each value up to this share of a sample interval after the time the
    // sample carries, a different time each sample (a loaded machine, a serial adapter).
    double lateness = 0;
};

constexpr double kCentre = 128;
constexpr double kTwoHertz = 500;  // ms
constexpr int kSweepSamples = 500;
constexpr double kMillisPerSampleAndColumnSecond = 20;  // 50 samples a column
constexpr double kSecondsPerColumn[] = {0.05, 0.1, 0.2, 0.5, 1};
constexpr double kStartMillis = 37;  // the sweep begins somewhere in the signal's period

std::function<int(double, Random&)> Sine(double period, double amplitude, double sigma = 0) {
    return [=](double t, Random& random) {
        const double noise = sigma > 0 ? sigma * random.normal() : 0;
        return Counts(kCentre + amplitude * std::sin(2 * std::numbers::pi * t / period) + noise);
    };
}

std::function<int(double, Random&)> Square(double period, double duty) {
    return [=](double t, Random&) { return std::fmod(t, period) < duty * period ? 210 : 40; };
}

std::vector<Signal> TableSignals(double interval) {
    std::vector<Signal> signals;
    signals.push_back({"clean sine +-30, 2 Hz", Sine(kTwoHertz, 30), kTwoHertz, 0.5, 0.2, 0.2});
    signals.push_back(
        {"board-size sine +-127, 2 Hz", Sine(kTwoHertz, 127), kTwoHertz, 0.5, 0.2, 0.2});
    for (int sigma = 2; sigma <= 12; sigma += 2)
        signals.push_back({"sine +-30, 2 Hz, noise sigma " + std::to_string(sigma),
                           Sine(kTwoHertz, 30, sigma), kTwoHertz});
    signals.push_back({"DC 100 with a count of dither",
                       [](double, Random& random) { return 100 + random.bit(); }, std::nullopt});
    signals.push_back({"DC 100 with noise sigma 6",
                       [](double, Random& random) { return Counts(100 + 6 * random.normal()); },
                       std::nullopt});
    const double sweep = kSweepSamples * interval;
    signals.push_back({"sine of 1.5 periods a sweep", Sine(sweep / 1.5, 30), sweep / 1.5});
    signals.push_back({"sine of 0.8 periods a sweep", Sine(sweep / 0.8, 30), sweep / 0.8});
    signals.push_back({"clipped sine, 2 Hz", Sine(kTwoHertz, 200), kTwoHertz, 0.5, 0.2, 0.2});
    for (int percent = 10; percent <= 90; percent += 10) {
        const double duty = percent / 100.0;
        // 2 Hz: too few samples a period for the duty cycle beyond 0.2 s a column.
        signals.push_back({"square 2 Hz, duty " + std::to_string(percent) + " %",
                           Square(kTwoHertz, duty), kTwoHertz, duty, 0.2});
        // 123.7 samples a period, four periods a sweep at every scale.
        const double period = 123.7 * interval;
        signals.push_back({"square of 123.7 samples, duty " + std::to_string(percent) + " %",
                           Square(period, duty), period, duty, 0, 0});
        signals.push_back(
            {"square of 123.7 samples read late, duty " + std::to_string(percent) + " %",
             Square(period, duty), period, duty, HUGE_VAL, HUGE_VAL, 0.4});
    }
    return signals;
}

lab::TracePoints SampledSignal(const Signal& signal, double interval, std::uint32_t start) {
    Random random(start);
    lab::TracePoints points;
    for (int i = 0; i < kSweepSamples; ++i) {
        const double t = i * interval;
        points.positions.push_back(t);
        const double late = signal.lateness * interval * random.uniform();
        points.values.push_back(signal.value(kStartMillis + t + late, random));
    }
    return points;
}

std::string Shown(const std::optional<double>& value, double scale) {
    if (!value) return "\u2014";
    std::ostringstream text;
    text << *value * scale;
    return text.str();
}

TEST(Measurements, EverySignalOfTheTableGivesItsTruthWithinOnePercentOrNothing) {
    for (const double secondsPerColumn : kSecondsPerColumn) {
        const double interval = secondsPerColumn * kMillisPerSampleAndColumnSecond;
        std::uint32_t start = 1;
        for (const Signal& signal : TableSignals(interval)) {
            const lab::TraceMeasurement m =
                lab::MeasureTrace(SampledSignal(signal, interval, ++start));
            if (std::getenv("KESTRUM_PRINT_TABLE") != nullptr)
                std::printf("%s at %g s/div: T %s ms, duty %s %%\n", signal.name.c_str(),
                            secondsPerColumn, Shown(m.period, 1).c_str(),
                            Shown(m.duty, 100).c_str());
            SCOPED_TRACE(signal.name + " at " + std::to_string(secondsPerColumn) + " s/div: T " +
                         Shown(m.period, 1) + " ms, duty " + Shown(m.duty, 100) + " %");
            EXPECT_TRUE(m.period || !m.duty);
            if (!signal.period) {
                EXPECT_FALSE(m.period.has_value());
                continue;
            }
            if (m.period) {
                EXPECT_NEAR(*m.period, *signal.period, 0.01 * *signal.period);
            }
            if (m.duty) {
                EXPECT_NEAR(*m.duty, signal.duty, 0.01);
            }
            EXPECT_TRUE(m.period || secondsPerColumn < signal.periodFrom);
            EXPECT_TRUE(m.duty || secondsPerColumn < signal.dutyFrom);
        }
    }
}

TEST(Measurements, ASlowBoardsSweepMeasuresAlongTheSamplesRealTimes) {
    // 0.2 s a column asks for a sample every 4 ms; the board took 6.48 ms for each, so the
    // 500 samples took 3.24 s and hold 16 periods of 5 Hz, not 10.
    const Signal fiveHertz{"5 Hz", Sine(200, 30), 200};
    const lab::TraceMeasurement m = lab::MeasureTrace(SampledSignal(fiveHertz, 6.48, 7));
    ASSERT_TRUE(m.period && m.duty);
    EXPECT_NEAR(lab::FrequencyOf(*m.period), 5, 0.05);
    EXPECT_NEAR(*m.duty, 0.5, 0.01);
}

TEST(Measurements, PeriodsThatDisagreeGiveNoPeriod) {
    // Periods of 100 ms, then of 130 ms from the middle of the sweep on: no single period.
    const auto chirp = [](double t, Random&) {
        const double phase = t < 250 ? t / 100 : 2.5 + (t - 250) / 130;
        return Counts(kCentre + 60 * std::sin(2 * std::numbers::pi * phase));
    };
    const Signal changing{"chirp", chirp, std::nullopt};
    EXPECT_FALSE(lab::MeasureTrace(SampledSignal(changing, 1, 3)).period.has_value());
    // The same with one stray spike across the whole band halfway down a falling slope.
    lab::TracePoints spiked = SampledSignal({"", Sine(100, 60), 100}, 1, 3);
    spiked.values[139] = 255;
    EXPECT_FALSE(lab::MeasureTrace(spiked).period.has_value());
    spiked.values[139] = spiked.values[138];
    EXPECT_TRUE(lab::MeasureTrace(spiked).period.has_value());
}

TEST(Measurements, ABitTraceNeedsNoSpanOfCounts) {
    // A bit toggling every 100 samples: as a bit it has a period of 200; the same values on
    // an analogue trace are a count of dither and have none.
    lab::TracePoints points;
    for (int i = 0; i < 500; ++i) {
        points.positions.push_back(i);
        points.values.push_back((i / 100) % 2);
    }
    const lab::TraceMeasurement bit = lab::MeasureTrace(points, lab::TraceKind::Bit);
    ASSERT_TRUE(bit.period && bit.duty);
    EXPECT_NEAR(*bit.period, 200, 0.01);
    EXPECT_NEAR(*bit.duty, 0.5, 0.01);
    const lab::TraceMeasurement analogue = lab::MeasureTrace(points);
    EXPECT_FALSE(analogue.period || analogue.duty);
}

}  // namespace
