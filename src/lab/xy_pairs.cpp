// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/xy_pairs.h"

namespace lab {

// Turns a two-input sweep into an XY record by copying the first two traces of each row; a record
// of another mode, or one without rows, gives an empty XY record.
bool HasXyPairs(const SampleRecord& record) {
    return record.mode == TraitsOf(PlotMode::Ad01).caption && !record.rows.empty();
}

SampleRecord XyPairsOf(const SampleRecord& record) {
    SampleRecord pairs = EmptyRecordOf(TraitsOf(PlotMode::Xy));
    if (!HasXyPairs(record)) return pairs;
    pairs.timed = record.timed;
    pairs.scheduledMillis = record.scheduledMillis;
    pairs.rows.reserve(record.rows.size());
    for (const SampleRow& row : record.rows) {
        SampleRow pair;
        pair.timeMillis = row.timeMillis;
        pair.index = row.index;
        pair.traces[0] = row.traces[0];
        pair.traces[1] = row.traces[1];
        // The marks travel with their values, or an unanswered input would pass for a measured
        // one.
        pair.unanswered[0] = row.unanswered[0];
        pair.unanswered[1] = row.unanswered[1];
        pairs.rows.push_back(pair);
    }
    return pairs;
}

}  // namespace lab
