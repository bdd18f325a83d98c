// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the last sweep showed, in numbers, for those who cannot see the plot: the mode, the
// samples drawn and how many of them got no answer, and for each trace its lowest and
// highest answered value (bit traces: in how many samples the bit was 1), or that it has no
// answered value at all.

#include <string_view>
#include <vector>

#include "lab/last_cycle.h"

namespace lab {

struct TraceSummary {
    std::string_view name;
    int lowest = 0;
    int highest = 0;
    int highSamples = 0;   // bit traces: samples in which the bit was 1
    bool answered = true;  // false: the board answered none of its samples
};

struct SweepSummary {
    std::string_view mode;  // empty before the first sweep
    int samples = 0;
    int unanswered = 0;      // samples with a value the board did not answer
    bool bitTraces = false;  // the traces are bits: highSamples tells them, not the range
    std::vector<TraceSummary> traces;
};

SweepSummary SummaryOf(const SampleRecord& record);

}  // namespace lab
