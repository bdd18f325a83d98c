#include "serial/qt_event_hook.h"

#include <QCoreApplication>

#include "serial/pending_events.h"

namespace serial {

void InstallQtEventHook(std::chrono::microseconds gap) {
    using Clock = std::chrono::steady_clock;
    SetProcessPendingEvents([gap, last = Clock::time_point{}]() mutable {
        const Clock::time_point now = Clock::now();
        if (now - last < gap) return;
        last = now;
        if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
    });
}

}  // namespace serial
