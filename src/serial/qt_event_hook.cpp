// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/qt_event_hook.h"

#include <time.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "serial/pending_events.h"
#include "serial/sleep_precision.h"

namespace serial {
namespace {

// The whole milliseconds of the timer that ends a sleep of more than nothing: rounded up,
// since a timer of 0 would wake at once and turn the sleep into a spin; at most the longest
// sleep.
int WakeTimerMillis(double millis) {
    return static_cast<int>(std::ceil(std::min(millis, kLongestEventSleepMillis)));
}

void SleepInQtEvents(double millis) {
    if (QCoreApplication::instance() == nullptr) {
        if (millis > 0)
            SleepFor(std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::duration<double, std::milli>(
                    std::min(millis, kSleepSliceWithoutHook))));
        return;
    }
    // Nothing to sleep: what is pending runs, at once.
    if (!(millis > 0)) {
        QCoreApplication::processEvents();
        return;
    }
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(WakeTimerMillis(millis));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The hook runs after every byte read, so its look at the time must cost next to nothing: the
// kernel's coarse clock is read without asking the hardware (on some virtual machines that
// costs as much as a good part of an exchange), at the price of a tick's resolution (1 to
// 4 ms), which only makes the events a little rarer.
std::chrono::nanoseconds CoarseNow() {
#ifdef CLOCK_MONOTONIC_COARSE
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
#else
    return std::chrono::steady_clock::now().time_since_epoch();
#endif
}

}  // namespace

PortServices WithQtEvents(PortServices services, std::chrono::microseconds gap) {
    services.processPendingEvents = [gap, last = std::chrono::nanoseconds::min() / 2]() mutable {
        const std::chrono::nanoseconds now = CoarseNow();
        if (now - last < gap) return;
        last = now;
        if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
    };
    services.sleepInPendingEvents = SleepInQtEvents;
    return services;
}

}  // namespace serial
