// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/pending_events.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "serial/sleep_precision.h"

namespace serial {
namespace {

std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}

std::function<void(double)>& SleepHook() {
    static std::function<void(double)> hook;
    return hook;
}

}  // namespace

void SetProcessPendingEvents(std::function<void()> hook) {
    Hook() = std::move(hook);
}

void ProcessPendingEvents() {
    if (const auto& hook = Hook()) hook();
}

void SetSleepInPendingEvents(std::function<void(double millis)> hook) {
    SleepHook() = std::move(hook);
}

void SleepInPendingEvents(double millis) {
    if (const auto& hook = SleepHook()) {
        hook(millis);
        return;
    }
    ProcessPendingEvents();
    // !(millis > 0) also holds for a NaN.
    if (!(millis > 0)) return;
    const double slice = std::min(millis, kSleepSliceWithoutHook);
    SleepFor(std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double, std::milli>(slice)));
}

void LetEventsRunWhileWaiting() {
    SleepInPendingEvents(0);
}

}  // namespace serial
