// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sweep's axis as the scale under the plot labels it: from its start, 0, to its end,
// ten grid columns on. A timed sweep draws 50 samples a column, so a column lasts 50 sample
// times (0.2 s per column at 4 ms a sample); the streaming modes count samples, 25 a column
// ("Plotter": 250 samples across the grid). "XY" has no such axis: its horizontal is a value.

#include <optional>

#include "lab/last_cycle.h"
#include "lab/plot_modes.h"

namespace lab {

inline constexpr int kGridColumns = 10;

enum class AxisUnit { Millis, Samples };

struct TimeAxis {
    AxisUnit unit = AxisUnit::Millis;
    double perColumn = 0;
    double end() const { return perColumn * kGridColumns; }
    friend bool operator==(const TimeAxis&, const TimeAxis&) = default;
};

// The axis of `modeRow` with samples `sampleMillis` apart (timed modes; none, or not above 0,
// leaves them without one).
std::optional<TimeAxis> TimeAxisOf(const PlotModeTraits& modeRow,
                                   std::optional<double> sampleMillis);

// The time from sample to sample of a kept sweep: the one its schedule asked for, or where
// it asked for none (no pause, or samples read from a file) the mean of its rows' steps.
std::optional<double> SampleMillisOf(const SampleRecord& record);

}  // namespace lab
