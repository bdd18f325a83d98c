// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/plot_modes.h"

#include <cstddef>

#include "lab/plot_geometry.h"

namespace lab {
namespace {

// Holds one constant row of traits per plot mode and finds it by enum value or by caption. A row
// names only what differs from the defaults in PlotModeTraits, so changing a default there changes
// the rows that leave it out. Non-empty requests make a mode timed, which goes with kTimedStep
// here; the streaming sweeps use kStreamedStep, and "XY" needs no step.
constexpr int kPairedOffset = 13;  // the modes that draw two or three traces per sample
// One colour per value of a sample, in the order of the request letters: AD0 black, AD1 red, AD2
// green.
constexpr std::array<Rgb, kMaxValuesPerSample> kAnalogColors = {kBlack, kRed, kGreen};

// The rows must stand in the order of PlotMode, because TraitsOf indexes them by the enum's value.
// Sample counts and steps together keep a sweep inside the frame, whose right edge is x = 892:
// "Plotter" draws samples 0 to 249, the last at 876 + 12 = 888, while sample 255 would land at
// 910. The last of the 501 "Port" samples falls exactly on 892.
constexpr std::array<PlotModeTraits, 9> kModes = {{
    {.mode = PlotMode::Plotter,
     .caption = "Plotter",
     .samples = 256,
     .drawnSamples = 250,
     .setsLongReadTimeout = true,
     .fillsDataTable = true,
     .letsEventsRunAfterFirstSample = true,
     .step = kStreamedStep,
     .traceNames = {"Value"}},
    {.mode = PlotMode::Plotter2,
     .caption = "Plotter2",
     .valuesPerSample = 2,
     .samples = 250,
     .discards = 2,
     .style = TraceStyle::Traces,
     .step = kStreamedStep,
     .xOffset = kPairedOffset,
     .traceCount = 2,
     .traceNames = {"Value 1", "Value 2"}},
    {.mode = PlotMode::Xy,
     .caption = "XY",
     .valuesPerSample = 2,
     .samples = 513,
     .discards = 2,
     .style = TraceStyle::XyCurve,
     .traceCount = 2,
     .traceNames = {"Y", "X"}},
    {.mode = PlotMode::Bits,
     .caption = "Bit 0...7",
     .samples = 250,
     .style = TraceStyle::BitSteps,
     .penWidth = 1,
     .step = kStreamedStep,
     .traceCount = 8,
     .traceNames = {"Bit 0", "Bit 1", "Bit 2", "Bit 3", "Bit 4", "Bit 5", "Bit 6", "Bit 7"}},
    {.mode = PlotMode::Ad0,
     .caption = "AD0",
     .requests = "E",
     .samples = 500,
     .step = kTimedStep,
     .traceNames = {"AD0"}},
    {.mode = PlotMode::Ad1,
     .caption = "AD1",
     .requests = "F",
     .samples = 500,
     .step = kTimedStep,
     .traceNames = {"AD1"}},
    {.mode = PlotMode::Ad01,
     .caption = "AD0/1",
     .requests = "EF",
     .valuesPerSample = 2,
     .samples = 500,
     .stopsReadoutTimer = false,
     .style = TraceStyle::Traces,
     .step = kTimedStep,
     .xOffset = kPairedOffset,
     .colorsEachTrace = true,
     .traceColors = kAnalogColors,
     .traceCount = 2,
     .traceNames = {"AD0", "AD1"}},
    {.mode = PlotMode::Ad012,
     .caption = "AD0/1/2",
     .requests = "EFG",
     .valuesPerSample = 3,
     .samples = 500,
     .discards = 2,
     .pausesBetweenDiscards = true,
     .stopsReadoutTimer = false,
     .style = TraceStyle::Traces,
     .step = kTimedStep,
     .xOffset = kPairedOffset,
     .colorsEachTrace = true,
     .traceColors = kAnalogColors,
     .traceCount = 3,
     .traceNames = {"AD0", "AD1", "AD2"}},
    {.mode = PlotMode::Port,
     .caption = "Port 0...7",
     .requests = "H",
     .samples = 501,
     .style = TraceStyle::BitSteps,
     .penWidth = 1,
     .step = kTimedStep,
     .traceCount = 8,
     .traceNames = {"Port 0", "Port 1", "Port 2", "Port 3", "Port 4", "Port 5", "Port 6",
                    "Port 7"}},
}};

}  // namespace

// Does no range check, so the mode must be one of the nine enumerators.
const PlotModeTraits& TraitsOf(PlotMode mode) {
    return kModes[static_cast<std::size_t>(mode)];
}

// Compares captions exactly, case and spaces included; the pointer is into the constant table and
// stays valid for the whole run.
const PlotModeTraits* TraitsOfCaption(std::string_view caption) {
    for (const PlotModeTraits& modeRow : kModes)
        if (modeRow.caption == caption) return &modeRow;
    return nullptr;
}

}  // namespace lab
