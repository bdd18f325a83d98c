// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/sweep_duration.h"

#include <cmath>

namespace lab {

// Compares the time between the first and last row with the scheduled time for the same index
// span, so indices skipped between rows still count as claimed time.
std::optional<SweepDuration> DurationOffGrid(const SampleRecord& record) {
    if (!record.scheduledMillis || record.rows.size() < 2) return std::nullopt;
    const SampleRow& first = record.rows.front();
    const SampleRow& last = record.rows.back();
    const SweepDuration duration{
        .realMillis = last.timeMillis - first.timeMillis,
        .claimedMillis = (last.index - first.index) * *record.scheduledMillis,
    };
    // A claim of 1996 ms tolerates 39.92 ms either way.
    if (std::abs(duration.realMillis - duration.claimedMillis) <=
        kDurationTolerance * duration.claimedMillis)
        return std::nullopt;
    return duration;
}

}  // namespace lab
