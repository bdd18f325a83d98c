// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a sweep's kept samples measure, per trace: the least and greatest value, the mean and
// the peak-to-peak span, and from the crossings of the middle level the period and the duty
// cycle. A crossing counts once the value has left a band around the middle level (a tenth
// of the span, so noise near the middle gives no extra crossings); where it lies is found
// between the two samples either side of the middle. The period is the time from the first
// rising crossing to the last over the whole periods between them, and the duty cycle the
// share of those periods spent above the middle. With fewer than two rising crossings there
// is no period; a bit trace then has the share of its samples that are 1 as its duty cycle.
// Timed modes measure along their times in milliseconds, the others along sample numbers.

#include <optional>
#include <string_view>
#include <vector>

#include "lab/last_cycle.h"

namespace lab {

struct TraceMeasurement {
    std::string_view name;
    int minimum = 0;
    int maximum = 0;
    double mean = 0;
    int peakToPeak = 0;
    std::optional<double> period;  // milliseconds for timed modes, samples for the others
    std::optional<double> duty;    // 0 to 1
};

// The samples of one trace along their axis (time in ms, or sample number).
struct TracePoints {
    std::vector<double> positions;
    std::vector<int> values;
};

// Measures one trace; empty points give all zeros and no period.
TraceMeasurement MeasureTrace(const TracePoints& points);

// The points of trace `trace` of a record: the answered ones, at their own times.
TracePoints PointsOf(const SampleRecord& record, int trace);

// One measurement per trace of the record; none for an empty record.
std::vector<TraceMeasurement> MeasureSweep(const SampleRecord& record);

// Hertz of a period in milliseconds.
inline double FrequencyOf(double periodMillis) {
    return 1000.0 / periodMillis;
}

}  // namespace lab
