// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Timer1 ticks measured on two output lines in turn: one that has seen about 1 KB of board
// output and one that has seen 1 MB.

#include <algorithm>
#include <string>

#include "device/output_line.h"

namespace device_bench {

struct TickCosts {
    double afterKilobyte;  // nanoseconds per tick
    double afterMegabyte;
};

// Rounds of ticks on both lines in turn, so that a busy machine slows both alike. Before each
// of its rounds the small line is set back to its first kilobyte, so every tick measured there
// sees about 1 KB of output; the large line goes on from where it stands. The best of a few
// passes counts. nanosForTicks(line, n) runs n ticks on the line and gives their nanoseconds.
template <typename Line, typename NanosForTicks>
TickCosts MeasureTicks(Line& small, Line& large, int ticksPerRound, int rounds, int passes,
                       NanosForTicks nanosForTicks) {
    const std::string kilobyte = small.text();
    TickCosts best{1e300, 1e300};
    for (int pass = 0; pass < passes; ++pass) {
        double smallNanos = 0;
        double largeNanos = 0;
        for (int round = 0; round < rounds; ++round) {
            small.setText(kilobyte);
            smallNanos += nanosForTicks(small, ticksPerRound);
            largeNanos += nanosForTicks(large, ticksPerRound);
        }
        const double ticks = static_cast<double>(ticksPerRound) * rounds;
        best.afterKilobyte = std::min(best.afterKilobyte, smallNanos / ticks);
        best.afterMegabyte = std::min(best.afterMegabyte, largeNanos / ticks);
    }
    return best;
}

}  // namespace device_bench
