// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Benches whose figure is a ratio to a baseline measured in the same run repeat the whole
// run a few times: the load of a shared machine drifts over seconds, so one run may land in
// a bad stretch. Each run's ratio is printed, and the median run decides.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// Runs `exchange` for `slice` and gives exchanges per second; an exchange that says its
// answer was wrong ends the program, since a rate of wrong answers measures nothing.
inline double ExchangesPerSecond(std::chrono::steady_clock::duration slice,
                                 const std::function<bool()>& exchange) {
    using Clock = std::chrono::steady_clock;
    long count = 0;
    const auto start = Clock::now();
    const auto end = start + slice;
    while (Clock::now() < end) {
        if (!exchange()) {
            std::fprintf(stderr, "wrong answer\n");
            std::exit(1);
        }
        ++count;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return static_cast<double>(count) / seconds;
}

// Two rates measured in turn, `pairs` times, the first one first in every other pair, so
// that the drifting load weighs on both alike; and each pair's ratio of the second to the first.
struct RatesInTurn {
    std::vector<double> first;
    std::vector<double> second;
    std::vector<double> ratios;  // second / first
};

inline RatesInTurn MeasureInTurn(int pairs, const std::function<double()>& first,
                                 const std::function<double()>& second) {
    RatesInTurn rates;
    for (int pair = 0; pair < pairs; ++pair) {
        double a = 0;
        double b = 0;
        if (pair % 2 == 0) {
            a = first();
            b = second();
        } else {
            b = second();
            a = first();
        }
        rates.first.push_back(a);
        rates.second.push_back(b);
        rates.ratios.push_back(b / a);
    }
    return rates;
}

}  // namespace bench_support
