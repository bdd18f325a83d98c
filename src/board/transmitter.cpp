// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/transmitter.h"

#include <algorithm>

namespace board {

namespace {

// Elapsed time earns two credits, one for line time and one for noise, and fill() turns them into
// pending bytes. Pending bytes are charged only when the caller reports them through sent(); until
// then they hold back further ones.
constexpr std::uint64_t kNoiseUnit = 1'000'000;  // one garbage byte, in byte-microseconds

}  // namespace

Transmitter::Transmitter(LineFaults faults, Micros now)
    : faults_(faults), earnedUntil_(now), random_(faults.garbagePattern) {}

void Transmitter::earn(Micros now) {
    if (now <= earnedUntil_) return;
    Micros dt = now - earnedUntil_;
    earnedUntil_ = now;
    lineCredit_ = std::min(lineCredit_ + dt, kBurst);
    // At 2000 garbage bytes a second, 500 us earn 1,000,000 units, which is one byte. Keeping the
    // remainder as units means short steps lose nothing.
    std::uint64_t noise = noiseCredit_ + static_cast<std::uint64_t>(dt) * faults_.garbagePerSecond;
    noiseCredit_ = std::min(noise, kMaxNoiseBacklog * kNoiseUnit);
}

const std::string& Transmitter::fill(OutputQueue& queue, Micros now) {
    earn(now);
    // Credit must cover the unpaid pending bytes and one more: with 35 us and two pending, a third
    // needs 30 and goes in, a fourth needs 40 and waits.
    while (lineCredit_ >= kByteTime * static_cast<Micros>(pending_.size() + 1)) {
        if (!takeNoise() && !takeFromQueue(queue)) break;
    }
    return pending_;
}

bool Transmitter::takeNoise() {
    if (noiseCredit_ < kNoiseUnit) return false;
    noiseCredit_ -= kNoiseUnit;
    pending_ += static_cast<char>(random_() & 0xFF);
    return true;
}

bool Transmitter::takeFromQueue(OutputQueue& queue) {
    char byte = 0;
    if (queue.pop(&byte, 1) == 0) return false;
    if (faults_.silent) {
        // This byte never reaches sent(), so it is charged here; otherwise the loop would empty
        // the queue at once.
        lineCredit_ -= kByteTime;  // the byte's time passes, the byte goes nowhere
    } else {
        pending_ += byte;
    }
    return true;
}

void Transmitter::sent(std::size_t n) {
    n = std::min(n, pending_.size());
    pending_.erase(0, n);
    lineCredit_ -= kByteTime * static_cast<Micros>(n);
}

Micros Transmitter::nextWake(const OutputQueue& queue, Micros now) const {
    Micros next = kNever;
    if (!queue.empty() || !pending_.empty()) next = now + kMicrosPerMilli;
    if (faults_.garbagePerSecond > 0) {
        std::uint64_t missing = noiseCredit_ < kNoiseUnit ? kNoiseUnit - noiseCredit_ : 0;
        // The division rounds down, so the extra microsecond avoids waking too early: 1,000,000
        // units at 3 a second wait 333,334 us.
        auto wait = static_cast<Micros>(missing / faults_.garbagePerSecond + 1);
        next = std::min(next, now + wait);
    }
    return next;
}

}  // namespace board
