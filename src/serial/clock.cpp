// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/clock.h"

#include <atomic>
#include <chrono>

#include "serial/sleep_precision.h"
#include "serial/wake_lateness.h"

namespace serial {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<Clock::rep>& ZeroPoint() {
    static std::atomic<Clock::rep> zero{Clock::now().time_since_epoch().count()};
    return zero;
}

double MillisOf(std::chrono::nanoseconds duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

std::chrono::nanoseconds NanosOf(double millis) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double, std::milli>(millis));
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
    // Each thread that waits learns for itself how late its sleeps end.
    thread_local WakeLateness lateness(SpinStretch());
    const double end = ClockMillis() + ms;
    // It sleeps until shortly before its end and spins the rest, so it ends on time without
    // keeping a core busy. A sleep that ends early is followed by another.
    for (;;) {
        const double stretch = MillisOf(lateness.stretch());
        const double asleep = end - stretch - ClockMillis();
        if (!(asleep > 0)) break;
        const double before = ClockMillis();
        SleepFor(NanosOf(asleep));
        const double late = ClockMillis() - before - asleep;
        lateness.woke(NanosOf(late));
    }
    while (ClockMillis() < end) {
    }
}

}  // namespace serial
