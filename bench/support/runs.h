// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Benches whose figure is a ratio to a baseline measured in the same run repeat the whole
// run a few times: the load of a shared machine drifts over seconds, so one run may land in
// a bad stretch. Each run's ratio is printed, and the median run decides.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench_support {

inline constexpr int kRuns = 5;

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs `run` kRuns times, prints each ratio it gives under `name`, and gives their median.
inline double MedianOfRuns(const char* name, const std::function<double()>& run) {
    std::vector<double> ratios;
    for (int index = 1; index <= kRuns; ++index) {
        ratios.push_back(run());
        std::printf("run %d: %s %.3f\n", index, name, ratios.back());
        std::fflush(stdout);
    }
    return Median(ratios);
}

}  // namespace bench_support
