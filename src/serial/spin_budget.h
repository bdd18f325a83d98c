// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long a read looks at the line's input count before it goes to sleep in poll(). A
// thread that sleeps waits for its processor to wake up again when the answer comes, and on
// a virtual machine that wake-up takes longer than a board on a pseudo-terminal takes to
// answer; a thread that keeps looking has the answer the moment it is there. Looking costs
// the processor, so the budget learns from the answers themselves:
// - it grows while answers come late in the spin or soon after it, up to kLongestSpin;
// - it halves when answers come later than kLongestSpin would wait, or not at all (a real
//   board behind USB, a silent board, an idle line), down to kShortestSpin;
// - it rests (no spin at all, for a number of reads that doubles each time, up to
//   kLongestRest) when the shortest spin still caught nothing, and when the thread lost its
//   processor while it looked: on a busy machine a spinning thread is made to wait for the
//   processor, while a sleeping one is woken at once. Only a long run of answers caught in
//   the spin shortens the rests again.
// Only a read that follows the one before closely (kRunGap: a run of exchanges, where the
// answers' speed is the run's speed) spins at all; a lone request waits asleep, as nobody
// sees its answer come some microseconds sooner. So an idle wait costs at most one spin, a
// board asked a few times a second costs none, and a busy machine sees a spin only once in a
// long while.

#include <chrono>

namespace serial {

class SpinBudget {
  public:
    using Duration = std::chrono::nanoseconds;
    static constexpr Duration kLongestSpin = std::chrono::microseconds(200);
    static constexpr Duration kShortestSpin = std::chrono::microseconds(10);
    static constexpr Duration kFirstSpin = std::chrono::microseconds(50);
    static constexpr Duration kRunGap = std::chrono::milliseconds(1);
    static constexpr int kFirstRest = 64;
    static constexpr int kLongestRest = 4096;
    // Answers caught in the spin after which the next rest is half as long again.
    static constexpr int kCatchesThatShortenTheRest = 4096;

    // The spin of the next read, which starts `sinceLastRead` after the one before: zero while
    // resting or for a lone read (then the read tells nothing back).
    Duration nextSpin(Duration sinceLastRead);
    // Bytes came during the spin, `after` its start.
    void caughtAfter(Duration after);
    // The spin ran out; bytes came `after` the start of the read (Duration::max() when none
    // came before the read timed out).
    void cameAfter(Duration after);
    // The thread lost its processor while it looked, for longer than the longest spin.
    void preempted();

    Duration spin() const { return spin_; }

  private:
    void rest();

    Duration spin_ = kFirstSpin;
    int restLeft_ = 0;
    int nextRest_ = kFirstRest;
    int catches_ = 0;
};

}  // namespace serial
