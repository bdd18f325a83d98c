#include "serial/qt_event_hook.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <thread>

#include "serial/pending_events.h"

namespace serial {
namespace {

// The whole milliseconds of the timer that ends the sleep: rounded up, since a timer of 0
// would wake at once and turn the sleep into a spin; at most the longest sleep; 0 for a NaN
// or a wait already over.
int WakeTimerMillis(double millis) {
    if (!(millis > 0)) return 0;
    return static_cast<int>(std::ceil(std::min(millis, kLongestEventSleepMillis)));
}

void SleepInQtEvents(double millis) {
    if (QCoreApplication::instance() == nullptr) {
        if (millis > 0)
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(
                std::min(millis, kSleepSliceWithoutHook)));
        return;
    }
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(WakeTimerMillis(millis));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

void InstallQtEventHook(std::chrono::microseconds gap) {
    using Clock = std::chrono::steady_clock;
    SetProcessPendingEvents([gap, last = Clock::time_point{}]() mutable {
        const Clock::time_point now = Clock::now();
        if (now - last < gap) return;
        last = now;
        if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
    });
    SetSleepInPendingEvents(SleepInQtEvents);
}

}  // namespace serial
