// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's side of the line: takes bytes from the output queue no faster than the real
// board sends them (10 us a byte, with a burst of a few milliseconds to catch up after the
// thread slept) and mixes in line noise on request. A silent board takes the bytes at the
// same pace and sends none of them.

#include <cstdint>
#include <random>
#include <string>

#include "board/clock.h"
#include "board/output_queue.h"

namespace board {

struct LineFaults {
    bool silent = false;
    unsigned garbagePerSecond = 0;
    unsigned garbagePattern = 1;
};

class Transmitter {
  public:
    static constexpr Micros kByteTime = 10;
    static constexpr Micros kBurst = 4 * kMicrosPerMilli;  // the most line time saved up
    static constexpr std::size_t kMaxNoiseBacklog = 64;

    explicit Transmitter(LineFaults faults = {}, Micros now = 0);

    // Moves what the line can carry by `now` into pending(); returns pending().
    const std::string& fill(OutputQueue& queue, Micros now);
    const std::string& pending() const { return pending_; }
    void sent(std::size_t n);  // the first n pending bytes left (or were lost with the line)
    // When fill() may have more to do (kNever when it waits for nothing).
    Micros nextWake(const OutputQueue& queue, Micros now) const;

  private:
    void earn(Micros now);
    bool takeNoise();
    bool takeFromQueue(OutputQueue& queue);

    LineFaults faults_;
    Micros earnedUntil_;
    Micros lineCredit_ = 0;          // line time available for bytes not yet sent
    std::uint64_t noiseCredit_ = 0;  // garbage bytes times 1e6
    std::mt19937 random_;
    std::string pending_;
};

}  // namespace board
