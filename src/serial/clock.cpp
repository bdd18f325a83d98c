// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "serial/sleep_precision.h"

namespace serial {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<Clock::rep>& ZeroPoint() {
    static std::atomic<Clock::rep> zero{Clock::now().time_since_epoch().count()};
    return zero;
}

}  // namespace

void ClockReset() {
    ZeroPoint().store(Clock::now().time_since_epoch().count());
}

double ClockMillis() {
    const Clock::duration elapsed(Clock::now().time_since_epoch().count() - ZeroPoint().load());
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

void WaitMillis(double ms) {
    const double start = ClockMillis();
    const double end = start + ms;
    // It sleeps until shortly before its end and spins the rest (sleep_precision.h), so it
    // ends on time without keeping a core busy.
    const double sleepUntil =
        end - std::chrono::duration<double, std::milli>(SpinStretch()).count();
    if (const double asleep = sleepUntil - ClockMillis(); asleep > 0)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(asleep));
    while (ClockMillis() < end) {
    }
}

}  // namespace serial
