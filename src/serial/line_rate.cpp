// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/line_rate.h"

namespace serial {

// Accepts 970,000 to 1,030,000 baud, both ends included; multiplying by 100 avoids a rounding
// division.
bool RateFitsLine(std::optional<long> baud) {
    if (!baud) return true;
    const long off = *baud > kLineBaud ? *baud - kLineBaud : kLineBaud - *baud;
    return off * 100 <= kLineBaud * kLineBaudTolerancePercent;
}

}  // namespace serial
