// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/sweep_summary.h"

#include <algorithm>

namespace lab {

SweepSummary SummaryOf(const SampleRecord& record) {
    SweepSummary summary{.mode = record.mode,
                         .samples = static_cast<int>(record.rows.size()),
                         // Only the bit modes record more traces than values per sample.
                         .bitTraces = record.traceCount > kMaxValuesPerSample,
                         .traces = {}};
    if (record.rows.empty()) return summary;
    for (int trace = 0; trace < record.traceCount; ++trace) {
        const auto at = static_cast<std::size_t>(trace);
        TraceSummary t{.name = record.traceNames[at],
                       .lowest = record.rows.front().traces[at],
                       .highest = record.rows.front().traces[at]};
        for (const SampleRow& row : record.rows) {
            t.lowest = std::min(t.lowest, row.traces[at]);
            t.highest = std::max(t.highest, row.traces[at]);
            t.highSamples += row.traces[at] != 0 ? 1 : 0;
        }
        summary.traces.push_back(t);
    }
    return summary;
}

}  // namespace lab
