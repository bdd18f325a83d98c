// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "serial/serial_device.h"

namespace serial {

// Turns the one constant c into the line's timeouts and computes from them how long a whole read
// or write may take.
Timeouts TimeoutsFromConstant(int c) {
    // A negative c counts as 0, which leaves only the per-byte time.
    const int constant = std::max(c, 0);
    return Timeouts{.readIntervalMs = 1,
                    .readTotalMultiplierMs = 1,
                    .readTotalConstantMs = constant,
                    .writeTotalMultiplierMs = 10,
                    .writeTotalConstantMs = constant};
}

long long ReadLimitMillis(const Timeouts& timeouts, long long bytes) {
    return bytes * timeouts.readTotalMultiplierMs + timeouts.readTotalConstantMs;
}

long long WriteLimitMillis(const Timeouts& timeouts, long long bytes) {
    // With c = 300, 20 bytes get 20 * 10 + 300 = 500 ms; bytes being long long, the product is not
    // computed in int.
    return bytes * timeouts.writeTotalMultiplierMs + timeouts.writeTotalConstantMs;
}

}  // namespace serial
