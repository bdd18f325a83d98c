// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/sweep_summary.h"

#include <cmath>

#include "lab/answered_samples.h"
#include "lab/measurements.h"

namespace lab {

SweepSummary SummaryOf(const SampleRecord& record) {
    SweepSummary summary{.mode = record.mode,
                         .samples = static_cast<int>(record.rows.size()),
                         .unanswered = UnansweredSamples(record),
                         // Only the bit modes record more traces than values per sample.
                         .bitTraces = record.traceCount > kMaxValuesPerSample,
                         .traces = {}};
    int trace = 0;
    for (const TraceMeasurement& measured : MeasureSweep(record)) {
        const int values = AnsweredValues(record, trace++);
        // A bit is 0 or 1: its mean over the answered samples counts those in which it was 1.
        const auto high = static_cast<int>(std::lround(measured.mean * values));
        summary.traces.push_back({.name = measured.name,
                                  .lowest = measured.minimum,
                                  .highest = measured.maximum,
                                  .highSamples = high,
                                  .answered = values > 0});
    }
    return summary;
}

}  // namespace lab
