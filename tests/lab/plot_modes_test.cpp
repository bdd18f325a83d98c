// SPDX-License-Identifier: GPL-3.0-or-later
// The nine plot modes' rows, each as the mode shows itself: the letters it asks the board
// for each sample (none for a mode that reads what the board streams), how many values a
// sample holds, how many samples a sweep takes and draws, how often it empties the input
// queue first, how it draws and in which colours, and the columns a saved sweep has.

#include "lab/plot_modes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace {

using lab::PlotMode;
using lab::TraceStyle;

struct ModeRow {
    PlotMode mode;
    std::string_view caption;
    std::string_view letters;  // asked per sample; empty: the board streams
    int values;                // per sample
    int samples;               // per sweep
    int drawn;                 // of those, drawn on the plot
    int discards;
    bool keepsReadout;  // the live readout (Timer2) goes on during the run
    TraceStyle style;
    int penWidth;
    std::string_view colours;  // of each value's trace, "r,g,b" each
    std::string_view columns;  // the traces' columns of a saved sweep
};

// clang-format off
constexpr ModeRow kRows[] = {
    {PlotMode::Plotter,  "Plotter",    "",    1, 256, 250, 1, false, TraceStyle::Line,     3,
     "0,0,0",             "Value"},
    {PlotMode::Plotter2, "Plotter2",   "",    2, 250, 250, 2, false, TraceStyle::Traces,   3,
     "0,0,0 0,0,0",       "Value 1,Value 2"},
    {PlotMode::Xy,       "XY",         "",    2, 513, 513, 2, false, TraceStyle::XyCurve,  3,
     "0,0,0 0,0,0",       "Y,X"},
    {PlotMode::Bits,     "Bit 0...7",  "",    1, 250, 250, 1, false, TraceStyle::BitSteps, 1,
     "0,0,0",             "Bit 0,Bit 1,Bit 2,Bit 3,Bit 4,Bit 5,Bit 6,Bit 7"},
    {PlotMode::Ad0,      "AD0",        "E",   1, 500, 500, 1, false, TraceStyle::Line,     3,
     "0,0,0",             "AD0"},
    {PlotMode::Ad1,      "AD1",        "F",   1, 500, 500, 1, false, TraceStyle::Line,     3,
     "0,0,0",             "AD1"},
    {PlotMode::Ad01,     "AD0/1",      "EF",  2, 500, 500, 1, true,  TraceStyle::Traces,   3,
     "0,0,0 255,0,0",     "AD0,AD1"},
    {PlotMode::Ad012,    "AD0/1/2",    "EFG", 3, 500, 500, 2, true,  TraceStyle::Traces,   3,
     "0,0,0 255,0,0 0,128,0", "AD0,AD1,AD2"},
    {PlotMode::Port,     "Port 0...7", "H",   1, 501, 501, 1, false, TraceStyle::BitSteps, 1,
     "0,0,0",             "Port 0,Port 1,Port 2,Port 3,Port 4,Port 5,Port 6,Port 7"},
};
// clang-format on

std::string ColoursOf(const lab::PlotModeTraits& traits) {
    std::string text;
    for (int value = 0; value < traits.valuesPerSample; ++value) {
        const lab::Rgb colour = traits.traceColors.at(static_cast<std::size_t>(value));
        text += (text.empty() ? "" : " ") + std::to_string(colour.red) + "," +
                std::to_string(colour.green) + "," + std::to_string(colour.blue);
    }
    return text;
}

std::string ColumnsOf(const lab::PlotModeTraits& traits) {
    std::string text;
    for (int trace = 0; trace < traits.traceCount; ++trace)
        text.append(text.empty() ? "" : ",")
            .append(traits.traceNames.at(static_cast<std::size_t>(trace)));
    return text;
}

TEST(PlotModes, EachOfTheNineModesHasItsRow) {
    ASSERT_EQ(std::size(kRows), lab::kAllPlotModes.size());
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const ModeRow& row = kRows[i];
        const lab::PlotModeTraits& traits = lab::TraitsOf(row.mode);
        SCOPED_TRACE(std::string(row.caption));
        EXPECT_EQ(lab::kAllPlotModes[i], row.mode) << "the buttons' order";
        EXPECT_EQ(traits.mode, row.mode) << "the row of another mode";
        EXPECT_EQ(traits.caption, row.caption);
        EXPECT_EQ(traits.requests, row.letters);
        EXPECT_EQ(lab::IsTimed(traits), !row.letters.empty());
        EXPECT_EQ(traits.valuesPerSample, row.values);
        EXPECT_EQ(traits.samples, row.samples);
        EXPECT_EQ(std::min(traits.samples, traits.drawnSamples), row.drawn);
        EXPECT_EQ(traits.discards, row.discards);
        EXPECT_EQ(traits.stopsReadoutTimer, !row.keepsReadout);
        EXPECT_EQ(traits.style, row.style);
        EXPECT_EQ(traits.penWidth, row.penWidth);
        EXPECT_EQ(ColoursOf(traits), row.colours);
        EXPECT_EQ(ColumnsOf(traits), row.columns);
    }
}

TEST(PlotModes, WhatOnlySomeModesDo) {
    for (const PlotMode mode : lab::kAllPlotModes) {
        const lab::PlotModeTraits& traits = lab::TraitsOf(mode);
        SCOPED_TRACE(std::string(traits.caption));
        EXPECT_EQ(traits.setsLongReadTimeout, mode == PlotMode::Plotter);
        EXPECT_EQ(traits.fillsDataTable, mode == PlotMode::Plotter);
        EXPECT_EQ(traits.letsEventsRunAfterFirstSample, mode == PlotMode::Plotter);
        EXPECT_EQ(traits.pausesBetweenDiscards, mode == PlotMode::Ad012);
        EXPECT_EQ(traits.colorsEachTrace, mode == PlotMode::Ad01 || mode == PlotMode::Ad012);
    }
}

TEST(PlotModes, ACaptionFindsItsModeAndNoOtherTextFindsOne) {
    for (const ModeRow& row : kRows)
        EXPECT_EQ(lab::TraitsOfCaption(row.caption), &lab::TraitsOf(row.mode)) << row.caption;
    for (const std::string_view text : {"", "ad0", "AD0 ", "Plotter3", "Bit 0..7"})
        EXPECT_EQ(lab::TraitsOfCaption(text), nullptr) << '"' << text << '"';
}

}  // namespace
