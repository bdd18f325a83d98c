#include "serial/clock.h"

#include <atomic>
#include <chrono>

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
    while (ClockMillis() < start + ms) {
    }
}

}  // namespace serial
