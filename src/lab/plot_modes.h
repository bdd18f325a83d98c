// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The nine plot modes as data: what each discards, sends and reads, how many samples a
// sweep takes, and how it draws them; the rows stand in plot_modes.cpp. The plot run
// (plot_run.h) walks these rows.

#include <array>
#include <string_view>

#include "lab/drawing_surface.h"
#include "lab/sample.h"

namespace lab {

enum class PlotMode { Plotter, Plotter2, Xy, Bits, Ad0, Ad1, Ad01, Ad012, Port };

inline constexpr std::array<PlotMode, 9> kAllPlotModes = {
    PlotMode::Plotter, PlotMode::Plotter2, PlotMode::Xy,    PlotMode::Bits, PlotMode::Ad0,
    PlotMode::Ad1,     PlotMode::Ad01,     PlotMode::Ad012, PlotMode::Port};

enum class TraceStyle {
    Line,      // one trace, each sample a line from the last one
    Traces,    // one trace per value, each segment moved to and drawn on its own
    XyCurve,   // first value vertical, second horizontal
    BitSteps,  // the eight bits of the value as step lines
};

inline constexpr int kMaxTraces = 8;
inline constexpr int kLongReadTimeout = 1200;      // "Plotter" sets the port's timeouts to this
inline constexpr double kDiscardPauseMillis = 20;  // "AD0/1/2": between its two discards

inline constexpr int kEverySample = 1 << 30;

struct PlotModeTraits {
    PlotMode mode;
    std::string_view caption;
    std::string_view requests{};  // letters asked per sample; empty: the board streams
    int valuesPerSample = 1;
    int samples = 0;                  // per sweep
    int drawnSamples = kEverySample;  // samples from this one on are stored in DataTable only
    int discards = 1;                 // queue discards before the first sample
    bool pausesBetweenDiscards = false;
    bool stopsReadoutTimer = true;  // Timer2; every mode stops Timer1
    bool setsLongReadTimeout = false;
    bool fillsDataTable = false;
    bool letsEventsRunAfterFirstSample = false;
    TraceStyle style = TraceStyle::Line;
    int penWidth = 3;
    double step = 0;  // x of sample i: R(i * step) + xOffset
    int xOffset = 12;
    bool colorsEachTrace = false;  // pen colour set before each trace's segment, black after
    std::array<Rgb, kMaxValuesPerSample> traceColors{kBlack, kBlack, kBlack};
    int traceCount = 1;  // columns of an exported sample row
    std::array<std::string_view, kMaxTraces> traceNames{};
};

const PlotModeTraits& TraitsOf(PlotMode mode);
// The row of the mode with this caption; nullptr when no mode has it.
const PlotModeTraits* TraitsOfCaption(std::string_view caption);

// A timed mode asks for every sample on the sample schedule; the others read a stream.
inline bool IsTimed(const PlotModeTraits& modeRow) {
    return !modeRow.requests.empty();
}

}  // namespace lab
