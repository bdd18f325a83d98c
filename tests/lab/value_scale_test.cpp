// SPDX-License-Identifier: GPL-3.0-or-later
// The scale a user reads beside and under the plot: the ADC reference each board measures
// against, counts turned into volts, the round values the scale marks and where they lie,
// and the sweep's axis in milliseconds or samples.

#include "lab/value_scale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lab/board_profiles.h"
#include "lab/last_cycle.h"
#include "lab/plot_geometry.h"
#include "lab/time_axis.h"

namespace {

// Each row pairs a board and slider position with the expected volts and caption. Missing volts
// with a caption, as for "Ext", mean a known choice of unknown voltage. Missing volts with an
// empty caption mean that the board or the position is not recognised, as with position 3 on the
// Nano or -1 on the Tiny.
TEST(AdcReference, EachBoardMeasuresAgainstItsReferenceWhereTheProgramKnowsIt) {
    struct Case {
        const char* board;
        int position;  // of the ADC reference slider
        std::optional<double> volts;
        const char* caption;
    };
    const Case cases[] = {
        // The Pico's reference is fixed; the slider plays no part.
        {"Pico", 0, 3.3, "3,3 V"},
        {"Pico", 5, 3.3, "3,3 V"},
        {"Nano", 0, 1.1, "1,1 V"},
        {"Nano", 1, std::nullopt, "Ext"},  // an external pin: its voltage is the user's
        {"Nano", 2, std::nullopt, "VDD"},  // the board's supply: not known to the program
        {"Nano", 3, std::nullopt, ""},
        {"Tiny", 0, 0.55, "0,55 V"},
        {"Tiny", 1, 1.1, "1,1 V"},
        {"Tiny", 2, 1.5, "1,5 V"},
        {"Tiny", 3, 2.5, "2,5 V"},
        {"Tiny", 4, 4.3, "4,3 V"},
        {"Tiny", 5, std::nullopt, "VDD"},
        {"Tiny", -1, std::nullopt, ""},
        {"CH32", 2, std::nullopt, "VDD"},
        {"nano", 0, std::nullopt, ""},  // names compare with case
        {"", 0, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const lab::AdcReference reference = lab::AdcReferenceOf(c.board, c.position);
        EXPECT_EQ(reference.volts, c.volts) << c.board << " at " << c.position;
        EXPECT_EQ(reference.caption, c.caption) << c.board << " at " << c.position;
    }
}

// The conversion is counts * reference / 255, so full scale is 255 and not 256: 51 counts at 1.1 V
// give 51 * 1.1 / 255 = 0.22 V, and 102 at 2.5 V give 1.0 V.
TEST(ValueScale, ACountOf255IsTheReferenceAndVoltsTurnBackIntoCounts) {
    struct Case {
        double reference;
        double counts;
        double volts;
    };
    const Case cases[] = {
        {3.3, 0, 0},           {3.3, 255, 3.3}, {3.3, 128, 1.656470588}, {1.1, 51, 0.22},
        {0.55, 1, 0.55 / 255}, {4.3, 255, 4.3}, {2.5, 102, 1.0},
    };
    for (const Case& c : cases) {
        const lab::ValueScale scale{c.reference};
        EXPECT_NEAR(scale.shown(c.counts), c.volts, 1e-9) << c.reference << " " << c.counts;
        // The way back must undo the way there without rounding to whole counts, hence the tight
        // tolerance.
        EXPECT_NEAR(scale.countsOf(scale.shown(c.counts)), c.counts, 1e-9);
    }
    // Without a reference the scale stays in counts and passes values through unchanged, so exact
    // equality holds here.
    const lab::ValueScale counts;
    EXPECT_EQ(counts.shown(200), 200);
    EXPECT_FALSE(counts.inVolts());
}

// Volts need both the user's wish and a usable reference; otherwise the result equals the plain
// count scale. A reference of 0 counts as unknown, since it would show every count as 0 V and
// leave nothing to divide by on the way back.
TEST(ValueScale, VoltsShowOnlyWhenAskedForAndTheReferenceIsKnown) {
    EXPECT_EQ(lab::ShownScale(true, 3.3), lab::ValueScale{3.3});
    EXPECT_EQ(lab::ShownScale(false, 3.3), lab::ValueScale{});
    EXPECT_EQ(lab::ShownScale(true, std::nullopt), lab::ValueScale{});
    EXPECT_EQ(lab::ShownScale(true, 0.0), lab::ValueScale{});
}

// Joins the tick values with spaces, each cut to its own number of decimals, so one string
// compares a whole row of ticks. No ticks give an empty string.
std::string TicksText(const std::vector<lab::ValueTick>& ticks) {
    std::string text;
    for (const lab::ValueTick& tick : ticks) {
        if (!text.empty()) text += ' ';
        // std::to_string writes six decimals, which absorbs tiny floating-point errors before the
        // cut. With 2 decimals "1.300000" keeps the point and two digits, "1.30"; with 0 the cut
        // falls before the point, so "50.000000" becomes "50".
        text += std::to_string(tick.value)
                    .substr(0, std::to_string(tick.value).find('.') +
                                   (tick.decimals ? tick.decimals + 1 : 0));
    }
    return text;
}

// The limits are given in counts even when the ticks are in volts. At 3.3 V, counts 100 to 110
// span about 1.294 to 1.424 V, so steps of 0.02 run from 1.30 to 1.42. Ticks stay inside the
// limits: 219.7 to 237.3 starts at 220 and ends at 235, and 100.2 to 100.8 holds no whole count,
// so it has no tick.
TEST(ValueTicks, MarkRoundValuesOfTheShownUnitAcrossTheAxis) {
    struct Case {
        std::optional<double> reference;
        double low;
        double high;
        const char* ticks;
        // Follows from the step: 0.5 needs one decimal, 0.02 needs two, and whole steps need none.
        int decimals;
    };
    const Case cases[] = {
        {std::nullopt, 0, 255, "0 50 100 150 200 250", 0},
        {3.3, 0, 255, "0.0 0.5 1.0 1.5 2.0 2.5 3.0", 1},
        {1.1, 0, 255, "0.0 0.2 0.4 0.6 0.8 1.0", 1},
        {0.55, 0, 255, "0.0 0.1 0.2 0.3 0.4 0.5", 1},
        {1.5, 0, 255, "0.0 0.2 0.4 0.6 0.8 1.0 1.2 1.4", 1},
        {2.5, 0, 255, "0.0 0.5 1.0 1.5 2.0 2.5", 1},
        {4.3, 0, 255, "0 1 2 3 4", 0},
        // A stretch of the axis (a zoomed view) gets finer marks.
        {std::nullopt, 100, 130, "100 105 110 115 120 125 130", 0},
        {3.3, 100, 110, "1.30 1.32 1.34 1.36 1.38 1.40 1.42", 2},
        // Counts come whole: their steps are whole numbers, never 2.5 or 0.5.
        {std::nullopt, 219.7, 237.3, "220 225 230 235", 0},
        {std::nullopt, 120, 130.2, "120 122 124 126 128 130", 0},
        {std::nullopt, 100, 104, "100 101 102 103 104", 0},
        {std::nullopt, 100.2, 100.8, "", 0},
    };
    for (const Case& c : cases) {
        const std::vector<lab::ValueTick> ticks =
            lab::ValueTicks(lab::ValueScale{c.reference}, c.low, c.high);
        EXPECT_EQ(TicksText(ticks), c.ticks) << c.reference.value_or(0) << " " << c.low;
        // A row that expects no ticks has no first tick to look at, so the checks below are
        // skipped.
        if (std::string(c.ticks).empty()) continue;
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(ticks.front().decimals, c.decimals);
        EXPECT_LE(ticks.size(), static_cast<std::size_t>(lab::kMaxValueTicks));
    }
}

TEST(ValueTicks, LieWhereThePlotDrawsTheirCount) {
    for (const lab::ValueTick& tick : lab::ValueTicks(lab::ValueScale{3.3})) {
        // A tick carries its position in counts as well as its shown value: 0.5 V at 3.3 V lies at
        // about 38.64 counts, between two whole counts.
        EXPECT_NEAR(tick.counts, tick.value * 255 / 3.3, 1e-9);
    }
    // Whole counts land on the pixel rows the traces use.
    for (const int count : {0, 50, 100, 128, 250, 255})
        EXPECT_EQ(lab::RoundToPixel(lab::ValueYAt(count)), lab::ValueY(count)) << count;
    // The same agreement for the horizontal count axis of the XY plot.
    for (const int count : {0, 1, 100, 255})
        EXPECT_EQ(lab::RoundToPixel(lab::XyXAt(count)), lab::XyX(count)) << count;
}

// A column's time is 50 times the sample time: 4 ms give 200 ms, 0.4 ms give 20 ms. A timed mode
// with a sample time of 0 or none has no axis. The plotter and bit modes count 25 samples a column
// whether or not a sample time is given, and XY has no such axis at all.
TEST(TimeAxis, ATimedSweepLastsTenColumnsOfFiftySampleTimes) {
    struct Case {
        lab::PlotMode mode;
        std::optional<double> sampleMillis;
        std::optional<lab::TimeAxis> axis;
    };
    using lab::AxisUnit;
    using lab::PlotMode;
    const Case cases[] = {
        {PlotMode::Ad0, 4, lab::TimeAxis{AxisUnit::Millis, 200}},
        {PlotMode::Ad012, 20, lab::TimeAxis{AxisUnit::Millis, 1000}},
        {PlotMode::Port, 0.4, lab::TimeAxis{AxisUnit::Millis, 20}},
        {PlotMode::Ad1, 0, std::nullopt},  // no pause: the grid claims no time
        {PlotMode::Ad01, std::nullopt, std::nullopt},
        {PlotMode::Plotter, std::nullopt, lab::TimeAxis{AxisUnit::Samples, 25}},
        {PlotMode::Plotter2, 4, lab::TimeAxis{AxisUnit::Samples, 25}},
        {PlotMode::Bits, std::nullopt, lab::TimeAxis{AxisUnit::Samples, 25}},
        {PlotMode::Xy, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<lab::TimeAxis> axis =
            lab::TimeAxisOf(lab::TraitsOf(c.mode), c.sampleMillis);
        // Presence is compared first and a mismatch ends the test, so c.axis can be dereferenced
        // below whenever axis holds a value.
        ASSERT_EQ(axis.has_value(), c.axis.has_value()) << lab::TraitsOf(c.mode).caption;
        if (!axis) continue;
        EXPECT_EQ(axis->unit, c.axis->unit);
        EXPECT_NEAR(axis->perColumn, c.axis->perColumn, 1e-9) << lab::TraitsOf(c.mode).caption;
    }
    // The end is ten columns on: 10 * 200 = 2000 ms here, and 10 * 25 = 250 samples in the next
    // line.
    EXPECT_NEAR(lab::TimeAxisOf(lab::TraitsOf(PlotMode::Ad0), 4)->end(), 2000, 1e-9);
    EXPECT_EQ(lab::TimeAxisOf(lab::TraitsOf(PlotMode::Plotter), std::nullopt)->end(), 250);
}

// A positive schedule comes first, then the spacing of the rows' times, and with neither there is
// no sample time. The one record is changed step by step, so the order of the checks matters.
TEST(TimeAxis, AKeptSweepTellsItsSampleTimeByItsScheduleOrItsRows) {
    lab::SampleRecord record = lab::EmptyRecordOf(lab::TraitsOf(lab::PlotMode::Ad0));
    EXPECT_EQ(lab::SampleMillisOf(record), std::nullopt);
    // Five rows at 0, 6, 12, 18 and 24 ms: an even spacing of 6 ms.
    for (int i = 0; i < 5; ++i)
        record.rows.push_back({.timeMillis = 6.0 * i, .index = i});
    EXPECT_EQ(lab::SampleMillisOf(record), 6.0);  // read from a file: no schedule
    // Differs from the rows' 6 ms on purpose, so the result shows which of the two was used.
    record.scheduledMillis = 4;
    EXPECT_EQ(lab::SampleMillisOf(record), 4.0);
    record.scheduledMillis = 0;  // asked for no pause: the rows tell
    EXPECT_EQ(lab::SampleMillisOf(record), 6.0);
    // Rows that were given only an index yield no sample time.
    lab::SampleRecord streamed = lab::EmptyRecordOf(lab::TraitsOf(lab::PlotMode::Plotter));
    streamed.rows.push_back({.index = 0});
    streamed.rows.push_back({.index = 1});
    EXPECT_EQ(lab::SampleMillisOf(streamed), std::nullopt);
}

}  // namespace
