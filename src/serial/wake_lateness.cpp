// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/wake_lateness.h"

#include <algorithm>

namespace serial {

// Learns the spin stretch from reported wake-ups; raising the ceiling to at least kFloor keeps the
// clamp's bounds in order.
WakeLateness::WakeLateness(Duration ceiling)
    : ceiling_(std::max(ceiling, kFloor)), stretch_(ceiling_) {}

void WakeLateness::woke(Duration late) {
    latest_ = std::max(latest_, late);
    if (late > stretch_) stretch_ = std::max(stretch_, widened(late));
    if (++sleeps_ < kRound) return;
    stretch_ = widened(latest_);
    latest_ = Duration::zero();
    sleeps_ = 0;
}

WakeLateness::Duration WakeLateness::widened(Duration late) const {
    // 100 µs late gives 100 + 50 + 50 = 200 µs, if the ceiling allows.
    return std::clamp(late + late / 2 + kMargin, kFloor, ceiling_);
}

}  // namespace serial
