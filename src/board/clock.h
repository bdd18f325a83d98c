// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Time as the board sees it: microseconds on a monotonic count. The interpreter and the I/O
// model take the time as an argument; only the server reads a real clock, so everything
// below it runs in tests without sleeping.

#include <chrono>
#include <cstdint>
#include <limits>

namespace board {

using Micros = std::int64_t;

constexpr Micros kMicrosPerMilli = 1000;
constexpr Micros kMicrosPerSecond = 1000 * kMicrosPerMilli;
constexpr Micros kNever = std::numeric_limits<Micros>::max();  // a time that never comes

class Clock {
  public:
    virtual ~Clock() = default;
    virtual Micros now() const = 0;
};

// The real thing: std::chrono::steady_clock, counted from the clock's creation.
class SteadyClock final : public Clock {
  public:
    SteadyClock() : start_(std::chrono::steady_clock::now()) {}
    Micros now() const override {
        auto elapsed = std::chrono::steady_clock::now() - start_;
        return std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
  public:
    Micros now() const override { return now_; }
    void set(Micros t) { now_ = t; }
    void advance(Micros dt) { now_ += dt; }

  private:
    Micros now_ = 0;
};

}  // namespace board
