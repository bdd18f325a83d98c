// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One sample of a plot: the values read for it, 0 to 255 each, in the order they were read,
// and which of them the board did not answer (the read time-out ran out before the number
// ended). An unanswered value holds what ReadNumber gave for it (0, or the digits that came),
// for the data table; it is no value: the plot leaves a gap there, measurements pass over it
// and the files leave its field empty.

#include <array>
#include <bitset>
#include <cstddef>

namespace lab {

inline constexpr int kMaxValuesPerSample = 3;  // "AD0/1/2": AD0, AD1, AD2

struct Sample {
    std::array<int, kMaxValuesPerSample> values{};
    std::bitset<kMaxValuesPerSample> unanswered{};  // none: every value was answered

    bool answered(int value) const { return !unanswered.test(static_cast<std::size_t>(value)); }
    // Whether the first `count` values were all answered.
    bool allAnswered(int count) const {
        for (int value = 0; value < count; ++value)
            if (!answered(value)) return false;
        return true;
    }
};

}  // namespace lab
