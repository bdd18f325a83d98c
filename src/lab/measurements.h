// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a sweep's kept samples measure, per trace: the least and greatest value, the mean and
// the peak-to-peak span, and, where the signal supports them, the period and the duty cycle.
//
// The period and the duty cycle come from the crossings of the middle level, which lies
// halfway between the trace's low and high level: first between the 2nd and the 98th
// percentile of its values (a few spikes do not move it), then, as noise moves those, halfway
// between the trace's mean levels above and below it over whole periods. A crossing counts only
// once the value has gone from beyond one edge of a band around the middle to beyond the other. The
// band is three times the noise (the spread of the sample-to-sample steps, measured robustly so
// that the signal's own edges do not count), at least a tenth of the span between the levels and at
// least half a count: noise cannot trip it. Where a crossing lies is found by a straight line
// through the samples of the passage through the band; for a jump, where no sample lies inside the
// band, the crossing is only known to lie somewhere between the two samples.
//
// No period is claimed
//   - when the span between the levels is under 4 counts or not more than twice the band
//     (a level with a count of dither, or a signal drowned in its noise);
//   - with fewer than two whole periods among the crossings (two from rising crossing to
//     rising crossing, or one of them and one from falling to falling);
//   - when the periods disagree: each must lie within 5 % of their mean, beyond the room the
//     sampling leaves its crossings;
//   - when the period is not pinned down to within 1 %, by the sampling (a jump's crossing
//     is known to within the time between its two samples) or by the scatter of the periods
//     (three standard deviations, more where few periods tell them).
// The duty cycle is the mean time from a rising crossing to the next falling one over the
// period, claimed with the period only, when those times agree like the periods and pin the
// share down to within one percentage point: for jumps by the stretch all the high times
// allow together, otherwise by their scatter, and for slopes also by how far the middle level
// may lie off (the noise of its means, and the straight lines between the samples of a
// curved trace). With no period a bit trace has the share of its
// samples that are 1 as its duty cycle.
// Timed modes measure along the samples' real times in milliseconds, the others along sample
// numbers.
//
// Beyond these, per analogue trace: the RMS of its values (the root of the mean square, the
// constant part included; over the whole periods the crossings span where it has a period, so
// that a part period left over does not weigh in), the pulse widths (from a rising crossing of the
// middle level to the next falling one, and the rest of the period), claimed with the duty cycle
// only, and the rise and fall times, from 10 % to 90 % of the span between the trace's low and high
// level (and back). An edge is a passage from the 10 % level or below to the 90 % level or
// above (falling: the other way); its time runs from where a straight line between the two
// samples around each level crosses it. An edge time is claimed only when the trace has the
// span for a period (see above), every edge of its kind took at least three sample steps
// (a faster edge lies somewhere between too few samples to say how long it took), and those
// edges agree: each within a tenth of their mean, or a sample step where that is more.
// A bit trace has pulse widths like an analogue one, and no RMS or edge times.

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
    std::optional<double> period;     // milliseconds for timed modes, samples for the others
    std::optional<double> duty;       // 0 to 1
    std::optional<double> rms;        // counts; analogue traces
    std::optional<double> highWidth;  // along the axis, as the period
    std::optional<double> lowWidth;
    std::optional<double> riseTime;  // 10 to 90 %
    std::optional<double> fallTime;  // 90 to 10 %
};

// The samples of one trace along their axis (time in ms, or sample number).
struct TracePoints {
    std::vector<double> positions;
    std::vector<int> values;
};

// An analogue trace carries noise and needs a span of some counts for a period; a bit trace
// is 0 or 1 with nothing in between.
enum class TraceKind { Analogue, Bit };

// Measures one trace; empty points give all zeros and no period.
TraceMeasurement MeasureTrace(const TracePoints& points, TraceKind kind = TraceKind::Analogue);

// The points of trace `trace` of a record: the answered ones, at their own times.
TracePoints PointsOf(const SampleRecord& record, int trace);

// One measurement per trace of the record; none for an empty record.
std::vector<TraceMeasurement> MeasureSweep(const SampleRecord& record);

// Hertz of a period in milliseconds.
inline double FrequencyOf(double periodMillis) {
    return 1000.0 / periodMillis;
}

}  // namespace lab
