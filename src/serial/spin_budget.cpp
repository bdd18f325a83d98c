// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/spin_budget.h"

#include <algorithm>

namespace serial {

SpinBudget::Duration SpinBudget::nextSpin(Duration sinceLastRead) {
    if (restLeft_ > 0) {
        --restLeft_;
        return Duration::zero();
    }
    return sinceLastRead <= kRunGap ? spin_ : Duration::zero();
}

void SpinBudget::caughtAfter(Duration after) {
    // An answer in the second half of the spin may come after it next time.
    if (after > spin_ / 2) spin_ = std::min(spin_ * 2, kLongestSpin);
    if (++catches_ >= kCatchesThatShortenTheRest) {
        catches_ = 0;
        nextRest_ = std::max(nextRest_ / 2, kFirstRest);
    }
}

void SpinBudget::cameAfter(Duration after) {
    if (after <= kLongestSpin) {
        spin_ = std::min(spin_ * 2, kLongestSpin);
        return;
    }
    if (spin_ <= kShortestSpin) {
        rest();
        return;
    }
    spin_ = std::max(spin_ / 2, kShortestSpin);
}

void SpinBudget::preempted() {
    rest();
}

void SpinBudget::rest() {
    restLeft_ = nextRest_;
    nextRest_ = std::min(nextRest_ * 2, kLongestRest);
    catches_ = 0;
}

}  // namespace serial
