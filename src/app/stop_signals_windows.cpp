// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>
// after windows.h, whose types it builds on
#include <QMetaObject>
#include <chrono>
#include <csignal>
#include <mutex>
#include <utility>

#include "app/stop_signals.h"

namespace app {

namespace {

// The system gives a console process about five seconds after a close, log-off or shutdown
// event before it ends it; the closing is waited for a little less.
constexpr DWORD kClosingWaitMillis = 4500;

std::mutex& InstanceLock() {
    static std::mutex lock;
    return lock;
}

StopSignals*& Instance() {
    static StopSignals* instance = nullptr;
    return instance;
}

// Set once the instance has gone, after the closing: what a close event waits for.
HANDLE ClosedEvent() {
    static const HANDLE closed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return closed;
}

bool EndsTheProcess(DWORD event) {
    return event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
}

// Runs on a thread the system starts for the event: it only posts the signal to the window's
// thread, then, for an event after which the system ends the process, waits for the closing.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    const int signal = EndsTheProcess(event) ? SIGTERM : SIGINT;
    {
        const std::lock_guard guard(InstanceLock());
        StopSignals* instance = Instance();
        if (instance == nullptr) return FALSE;  // the default: the process ends
        instance->post(signal);
    }
    if (EndsTheProcess(event)) WaitForSingleObject(ClosedEvent(), kClosingWaitMillis);
    return TRUE;
}

}  // namespace

StopSignals::StopSignals() : receiver_(std::make_unique<QObject>()) {
    ResetEvent(ClosedEvent());
    {
        const std::lock_guard guard(InstanceLock());
        Instance() = this;
    }
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

StopSignals::~StopSignals() {
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    {
        const std::lock_guard guard(InstanceLock());
        Instance() = nullptr;
    }
    SetEvent(ClosedEvent());
}

void StopSignals::post(int signal) {
    QMetaObject::invokeMethod(
        receiver_.get(), [this, signal] { deliver(signal); }, Qt::QueuedConnection);
}

void StopSignals::onSignal(std::function<void(int)> handler) {
    handler_ = std::move(handler);
    if (handler_ && unhandled_ != 0) handler_(std::exchange(unhandled_, 0));
}

void StopSignals::deliver(int signal) {
    if (handler_) {
        handler_(signal);
    } else {
        unhandled_ = signal;
    }
}

}  // namespace app
