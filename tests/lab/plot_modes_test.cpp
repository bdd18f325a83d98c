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

std::string ColoursOf(const lab::PlotModeSpec& spec) {
    std::string text;
    for (int value = 0; value < spec.valuesPerSample; ++value) {
        const lab::Rgb colour = spec.traceColors.at(static_cast<std::size_t>(value));
        text += (text.empty() ? "" : " ") + std::to_string(colour.red) + "," +
                std::to_string(colour.green) + "," + std::to_string(colour.blue);
    }
    return text;
}

std::string ColumnsOf(const lab::PlotModeSpec& spec) {
    std::string text;
    for (int trace = 0; trace < spec.traceCount; ++trace)
        text.append(text.empty() ? "" : ",")
            .append(spec.traceNames.at(static_cast<std::size_t>(trace)));
    return text;
}

TEST(PlotModes, EachOfTheNineModesHasItsRow) {
    ASSERT_EQ(std::size(kRows), lab::kAllPlotModes.size());
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const ModeRow& row = kRows[i];
        const lab::PlotModeSpec& spec = lab::SpecOf(row.mode);
        SCOPED_TRACE(std::string(row.caption));
        EXPECT_EQ(lab::kAllPlotModes[i], row.mode) << "the buttons' order";
        EXPECT_EQ(spec.mode, row.mode) << "the row of another mode";
        EXPECT_EQ(spec.caption, row.caption);
        EXPECT_EQ(spec.requests, row.letters);
        EXPECT_EQ(lab::IsTimed(spec), !row.letters.empty());
        EXPECT_EQ(spec.valuesPerSample, row.values);
        EXPECT_EQ(spec.samples, row.samples);
        EXPECT_EQ(std::min(spec.samples, spec.drawnSamples), row.drawn);
        EXPECT_EQ(spec.discards, row.discards);
        EXPECT_EQ(spec.stopsReadoutTimer, !row.keepsReadout);
        EXPECT_EQ(spec.style, row.style);
        EXPECT_EQ(spec.penWidth, row.penWidth);
        EXPECT_EQ(ColoursOf(spec), row.colours);
        EXPECT_EQ(ColumnsOf(spec), row.columns);
    }
}

TEST(PlotModes, WhatOnlySomeModesDo) {
    for (const PlotMode mode : lab::kAllPlotModes) {
        const lab::PlotModeSpec& spec = lab::SpecOf(mode);
        SCOPED_TRACE(std::string(spec.caption));
        EXPECT_EQ(spec.setsLongReadTimeout, mode == PlotMode::Plotter);
        EXPECT_EQ(spec.fillsDataTable, mode == PlotMode::Plotter);
        EXPECT_EQ(spec.letsEventsRunAfterFirstSample, mode == PlotMode::Plotter);
        EXPECT_EQ(spec.pausesBetweenDiscards, mode == PlotMode::Ad012);
        EXPECT_EQ(spec.colorsEachTrace, mode == PlotMode::Ad01 || mode == PlotMode::Ad012);
    }
}

TEST(PlotModes, ACaptionFindsItsModeAndNoOtherTextFindsOne) {
    for (const ModeRow& row : kRows)
        EXPECT_EQ(lab::SpecOfCaption(row.caption), &lab::SpecOf(row.mode)) << row.caption;
    for (const std::string_view text : {"", "ad0", "AD0 ", "Plotter3", "Bit 0..7"})
        EXPECT_EQ(lab::SpecOfCaption(text), nullptr) << '"' << text << '"';
}

}  // namespace
