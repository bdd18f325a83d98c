// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/time_axis.h"

#include <cmath>

#include "lab/plot_geometry.h"

namespace lab {

// Derives what one grid column stands for from the mode's pixel step: a sample count for streaming
// modes, milliseconds for timed ones; SampleMillisOf can supply the sample time from a kept
// record.
std::optional<TimeAxis> TimeAxisOf(const PlotModeTraits& modeRow,
                                   std::optional<double> sampleMillis) {
    if (modeRow.style == TraceStyle::XyCurve || !(modeRow.step > 0)) return std::nullopt;
    // Whole samples: 88 pixels hold 50 steps of 1.76 and 25 of 3.52.
    const double samplesPerColumn = std::round(kGridColumnWidth / modeRow.step);
    if (!IsTimed(modeRow)) return TimeAxis{AxisUnit::Samples, samplesPerColumn};
    if (!sampleMillis || !(*sampleMillis > 0)) return std::nullopt;
    return TimeAxis{AxisUnit::Millis, samplesPerColumn * *sampleMillis};
}

std::optional<double> SampleMillisOf(const SampleRecord& record) {
    // A schedule of 0 falls through to the measured mean.
    if (record.scheduledMillis && *record.scheduledMillis > 0) return record.scheduledMillis;
    if (!record.timed || record.rows.size() < 2) return std::nullopt;
    const double span = record.rows.back().timeMillis - record.rows.front().timeMillis;
    // Rows bound one step fewer than their number: 5 rows spanning 16 ms are 4 ms apart.
    return span / static_cast<double>(record.rows.size() - 1);
}

}  // namespace lab
