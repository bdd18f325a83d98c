// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/waiting.h"

#include <algorithm>
#include <chrono>

#include "cli/stop_signals.h"
#include "serial/clock.h"
#include "serial/sleep_precision.h"

namespace cli {
namespace {

// A stop signal is seen within this time, and a sleep costs next to nothing of a core.
constexpr double kSleepSliceMillis = 20;

void SleepMillis(double millis) {
    serial::SleepFor(std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double, std::milli>(millis)));
}

// The installed services, looking for a stop signal where they would let events run.
serial::PortServices WatchingStopSignals(bool& stopRequested) {
    serial::PortServices services = serial::InstalledPortServices();
    services.processPendingEvents = [&stopRequested] {
        if (StopSignalled()) stopRequested = true;
    };
    services.sleepInPendingEvents = [&stopRequested](double millis) {
        SleepMillis(std::min(millis, kSleepSliceMillis));
        if (StopSignalled()) stopRequested = true;
    };
    return services;
}

}  // namespace

StopSignalHooks::StopSignalHooks(bool& stopRequested)
    : installed_(WatchingStopSignals(stopRequested)) {}

bool SleepUnlessStopped(double millis, const std::function<bool()>& stop) {
    // The end is fixed once, so slices that oversleep do not add up.
    const double end = serial::ClockMillis() + millis;
    for (;;) {
        // Tested before the time left, so a stop already noted gives false even for a wait of 0
        // ms.
        if (StopSignalled() || (stop && stop())) return false;
        const double left = end - serial::ClockMillis();
        if (left <= 0) return true;
        // With 50 ms to go the slices are about 20, 20 and 10 ms.
        SleepMillis(std::min(left, kSleepSliceMillis));
    }
}

}  // namespace cli
