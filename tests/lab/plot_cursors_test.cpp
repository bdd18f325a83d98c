// SPDX-License-Identifier: GPL-3.0-or-later
// The two cursors: which one a click moves, and the readout's arithmetic.

#include "lab/plot_cursors.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// A timed record of `count` samples `interval` ms apart; AD0 counts up by 3, AD1 down by 1.
lab::SampleRecord TimedRecord(int count, double interval) {
    lab::SampleRecord record;
    record.mode = "AD0/1";
    record.timed = true;
    record.traceCount = 2;
    record.traceNames = {"AD0", "AD1"};
    for (int i = 0; i < count; ++i) {
        lab::SampleRow row;
        row.index = i;
        row.timeMillis = i * interval;
        row.traces[0] = (3 * i) % 256;
        row.traces[1] = 255 - i % 256;
        record.rows.push_back(row);
    }
    return record;
}

TEST(PlotCursors, FirstClickSetsOneSecondSetsTwoThenTheNearerMoves) {
    struct Case {
        std::vector<int> clicks;
        std::optional<int> first;
        std::optional<int> second;
    };
    const Case cases[] = {
        {{}, std::nullopt, std::nullopt}, {{40}, 40, std::nullopt}, {{40, 300}, 40, 300},
        {{40, 300, 100}, 100, 300},   // nearer to 1
        {{40, 300, 250}, 40, 250},    // nearer to 2
        {{100, 200, 150}, 100, 150},  // as near to both: cursor 2
        {{300, 40, 10}, 300, 10},     // cursor 2 may lie left of cursor 1
    };
    for (const Case& c : cases) {
        lab::PlotCursors cursors;
        for (int click : c.clicks)
            cursors.place(click);
        EXPECT_EQ(cursors.first(), c.first) << c.clicks.size();
        EXPECT_EQ(cursors.second(), c.second) << c.clicks.size();
    }
}

TEST(PlotCursors, DeltaTAndItsInverseFromTheSamplesTimes) {
    struct Case {
        int first;
        int second;
        double interval;  // ms between samples
        double deltaT;
        std::optional<double> hertz;
    };
    const Case cases[] = {
        {0, 64, 4, 256, 3.90625},  // the board's sine period at 0.2 s a column
        {10, 60, 4, 200, 5},       //
        {60, 10, 4, -200, 5},      // cursor 2 left of cursor 1: Δt negative, 1/|Δt|
        {0, 499, 20, 9980, 1000.0 / 9980},
        {0, 1, 0.02, 0.02, 50000},   // 1 ms a column
        {7, 7, 4, 0, std::nullopt},  // no frequency of a zero span
    };
    for (const Case& c : cases) {
        const lab::SampleRecord timed = TimedRecord(500, c.interval);
        lab::PlotCursors cursors;
        cursors.place(c.first);
        cursors.place(c.second);
        const lab::CursorReadout readout = lab::ReadCursors(cursors, timed);
        ASSERT_TRUE(readout.deltaT.has_value());
        EXPECT_NEAR(*readout.t1, c.first * c.interval, 1e-9);
        EXPECT_NEAR(*readout.deltaT, c.deltaT, 1e-9) << c.first << " " << c.second;
        ASSERT_EQ(readout.hertz.has_value(), c.hertz.has_value());
        if (c.hertz) {
            EXPECT_NEAR(*readout.hertz, *c.hertz, 1e-9 * *c.hertz);
        }
    }
}

TEST(PlotCursors, EachTracesValuesAtBothCursorsAndTheirDifference) {
    const lab::SampleRecord record = TimedRecord(100, 4);
    lab::PlotCursors cursors;
    cursors.place(10);
    cursors.place(30);
    const lab::CursorReadout readout = lab::ReadCursors(cursors, record);
    ASSERT_EQ(readout.traces.size(), 2U);
    EXPECT_EQ(readout.traces[0].name, "AD0");
    EXPECT_EQ(readout.traces[0].atFirst, 30);
    EXPECT_EQ(readout.traces[0].atSecond, 90);
    EXPECT_EQ(readout.traces[0].difference, 60);
    EXPECT_EQ(readout.traces[1].difference, -20);
}

TEST(PlotCursors, ACursorBeyondTheKeptSamplesHasNoValuesAndStreamsHaveNoHertz) {
    lab::SampleRecord record = TimedRecord(20, 4);  // a sweep stopped early
    lab::PlotCursors cursors;
    cursors.place(5);
    cursors.place(300);
    lab::CursorReadout readout = lab::ReadCursors(cursors, record);
    EXPECT_EQ(readout.t1, 20.0);
    EXPECT_FALSE(readout.t2 || readout.deltaT || readout.hertz || readout.traces[0].atSecond);

    record.timed = false;  // a streaming mode counts samples
    cursors.clear();
    cursors.place(5);
    cursors.place(15);
    readout = lab::ReadCursors(cursors, record);
    EXPECT_EQ(readout.deltaT, 10.0);
    EXPECT_FALSE(readout.hertz.has_value());
}

}  // namespace
