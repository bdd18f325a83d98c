// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One sample of a plot: the values read for it, 0 to 255 each, in the order they were read.

#include <array>

namespace lab {

inline constexpr int kMaxValuesPerSample = 3;  // "AD0/1/2": AD0, AD1, AD2

struct Sample {
    std::array<int, kMaxValuesPerSample> values{};
};

}  // namespace lab
