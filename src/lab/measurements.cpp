// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/measurements.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace lab {
namespace {

// The band around the middle level that a value must leave before a crossing counts, as a
// share of the peak-to-peak span.
constexpr double kHysteresisShare = 0.1;

enum class Level { Unknown, Low, High };

// The rising and falling crossings of the middle level, in the order they happen.
struct Crossings {
    std::vector<double> rising;
    std::vector<double> falling;
};

// Where the trace passes `middle` between sample `before` and the next one.
double CrossingBetween(const TracePoints& points, std::size_t before, double middle) {
    const double v0 = points.values[before];
    const double v1 = points.values[before + 1];
    const double t0 = points.positions[before];
    const double t1 = points.positions[before + 1];
    return t0 + (middle - v0) / (v1 - v0) * (t1 - t0);
}

Crossings FindCrossings(const TracePoints& points, double middle, double band) {
    Crossings crossings;
    Level level = Level::Unknown;
    std::size_t lastBelow = 0;  // the last sample under the middle level
    std::size_t lastAbove = 0;  // the last sample over it (or on it)
    for (std::size_t i = 0; i < points.values.size(); ++i) {
        const double value = points.values[i];
        if (value < middle) {
            lastBelow = i;
        } else {
            lastAbove = i;
        }
        if (value >= middle + band && level != Level::High) {
            if (level == Level::Low)
                crossings.rising.push_back(CrossingBetween(points, lastBelow, middle));
            level = Level::High;
        } else if (value <= middle - band && level != Level::Low) {
            if (level == Level::High)
                crossings.falling.push_back(CrossingBetween(points, lastAbove, middle));
            level = Level::Low;
        }
    }
    return crossings;
}

// The share of the whole periods between the first and the last rising crossing spent above
// the middle level.
double DutyOverPeriods(const Crossings& crossings) {
    const double first = crossings.rising.front();
    const double last = crossings.rising.back();
    double high = 0;
    for (double rise : crossings.rising) {
        if (rise >= last) break;
        const auto fall =
            std::upper_bound(crossings.falling.begin(), crossings.falling.end(), rise);
        if (fall != crossings.falling.end()) high += std::min(*fall, last) - rise;
    }
    return high / (last - first);
}

bool IsBitTrace(const TraceMeasurement& m) {
    return m.minimum >= 0 && m.maximum <= 1;
}

}  // namespace

TraceMeasurement MeasureTrace(const TracePoints& points) {
    TraceMeasurement m;
    if (points.values.empty()) return m;
    const auto [low, high] = std::minmax_element(points.values.begin(), points.values.end());
    m.minimum = *low;
    m.maximum = *high;
    m.peakToPeak = m.maximum - m.minimum;
    m.mean = std::accumulate(points.values.begin(), points.values.end(), 0.0) /
             static_cast<double>(points.values.size());
    if (m.peakToPeak > 0) {
        const double middle = (m.minimum + m.maximum) / 2.0;
        const Crossings crossings = FindCrossings(points, middle, kHysteresisShare * m.peakToPeak);
        const std::size_t rises = crossings.rising.size();
        if (rises >= 2) {
            m.period = (crossings.rising.back() - crossings.rising.front()) /
                       static_cast<double>(rises - 1);
            m.duty = DutyOverPeriods(crossings);
            return m;
        }
    }
    if (IsBitTrace(m)) m.duty = m.mean;
    return m;
}

TracePoints PointsOf(const SampleRecord& record, int trace) {
    TracePoints points;
    points.positions.reserve(record.rows.size());
    points.values.reserve(record.rows.size());
    for (const SampleRow& row : record.rows) {
        if (!row.answered(trace)) continue;  // no value: measured as if it was not taken
        points.positions.push_back(record.timed ? row.timeMillis : row.index);
        points.values.push_back(row.traces[static_cast<std::size_t>(trace)]);
    }
    return points;
}

std::vector<TraceMeasurement> MeasureSweep(const SampleRecord& record) {
    std::vector<TraceMeasurement> measurements;
    if (record.rows.empty()) return measurements;
    for (int trace = 0; trace < record.traceCount; ++trace) {
        TraceMeasurement m = MeasureTrace(PointsOf(record, trace));
        m.name = record.traceNames[static_cast<std::size_t>(trace)];
        measurements.push_back(m);
    }
    return measurements;
}

}  // namespace lab
