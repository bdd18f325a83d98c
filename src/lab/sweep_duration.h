// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long a kept sweep really took, against the time its grid claims. The grid draws sample
// i at i steps whatever its time, so it claims the schedule's time per sample for each; a
// board slower to answer than the schedule stretches the sweep (6 ms an answer at 0.2 s a
// column: 500 samples in 3.24 s on a grid of 2 s). Measurements and cursors go by the
// samples' real times in any case.

#include <optional>

#include "lab/last_cycle.h"

namespace lab {

// The share by which the real time may differ from the claimed one before the plot says so.
inline constexpr double kDurationTolerance = 0.02;

struct SweepDuration {
    double realMillis;     // from the first kept sample to the last
    double claimedMillis;  // the schedule's time per sample times the samples between them
};

// The durations of `record` where they differ by more than kDurationTolerance of the
// claimed one (a schedule without pauses claims none, so any real time differs); none for a
// record without a schedule or with fewer than two samples.
std::optional<SweepDuration> DurationOffGrid(const SampleRecord& record);

}  // namespace lab
