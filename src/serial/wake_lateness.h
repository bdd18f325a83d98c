// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long before its end a wait stops sleeping and spins, learned from how late the system
// has woken the waits' sleeps. It starts at the system's worst case (SpinStretch()), so the
// first waits are as exact as ever; after each round of sleeps it moves to half as much again
// as the latest wake-up of that round, plus a margin, never below a floor nor above that worst
// case. A sleep that wakes later than the stretch (its wait ended late) widens it at once. So
// where the system wakes a sleeper within some tens of microseconds, a wait spins about that
// long instead of the worst case; where it wakes late, or the machine is busy, the stretch
// stays wide and the waits stay on time.

#include <chrono>

namespace serial {

class WakeLateness {
  public:
    using Duration = std::chrono::nanoseconds;
    static constexpr int kRound = 32;  // sleeps per round
    static constexpr Duration kMargin = std::chrono::microseconds(50);
    static constexpr Duration kFloor = std::chrono::microseconds(100);

    explicit WakeLateness(Duration ceiling);

    // How long before a wait's end its sleep is to end.
    Duration stretch() const { return stretch_; }
    // A sleep ended `late` after the time it was asked to (negative: before it).
    void woke(Duration late);

  private:
    Duration widened(Duration late) const;

    Duration ceiling_;
    Duration stretch_;
    Duration latest_ = Duration::zero();  // the latest wake-up of this round
    int sleeps_ = 0;
};

}  // namespace serial
