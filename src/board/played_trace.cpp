// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/played_trace.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace board {
namespace {

// Times in microseconds from the first row's; one a millisecond where there are none.
std::vector<Micros> StartsOf(const std::vector<double>& millis, std::size_t count) {
    std::vector<Micros> starts;
    starts.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double offset = millis.empty() ? static_cast<double>(i) : millis[i] - millis[0];
        // Rounding comes before the constructor's order check, so times of 0 and 0.0001 ms both
        // become 0 and are refused.
        starts.push_back(static_cast<Micros>(std::llround(offset * kMicrosPerMilli)));
    }
    return starts;
}

}  // namespace

PlayedTrace::PlayedTrace(std::vector<double> millis, std::vector<std::uint8_t> values)
    : values_(std::move(values)) {
    if (values_.empty()) throw std::invalid_argument("no values to play");
    if (!millis.empty() && millis.size() != values_.size())
        throw std::invalid_argument("as many times as values are needed");
    starts_ = StartsOf(millis, values_.size());
    // is_sorted() lets equal neighbours pass, so adjacent_find() is needed to refuse them.
    if (!std::is_sorted(starts_.begin(), starts_.end()) ||
        std::adjacent_find(starts_.begin(), starts_.end()) != starts_.end())
        throw std::invalid_argument("the times do not rise");
    // Starts of 0, 1000 and 3000 give a last step of 2000 and a period of 5000. A single value
    // lasts a millisecond, which keeps the period above zero for the modulo in at().
    const Micros lastStep =
        starts_.size() > 1 ? starts_.back() - starts_[starts_.size() - 2] : kMicrosPerMilli;
    period_ = starts_.back() + lastStep;
}

std::uint8_t PlayedTrace::at(Micros t) const {
    const Micros inLoop = (t < 0 ? 0 : t) % period_;
    // The value in force is the one before the first later start. With those starts, t = 6500
    // becomes 1500, the search stops at index 2 and value 1 plays. The first start is 0, so the
    // index cannot fall below zero.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), inLoop);
    return values_[static_cast<std::size_t>(after - starts_.begin()) - 1];
}

}  // namespace board
