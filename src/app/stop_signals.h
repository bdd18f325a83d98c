// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stop signals SIGTERM (the session ends, `kill`), SIGINT (Ctrl+C in the terminal that
// started it) and SIGHUP (that terminal closed) end the application through its closing
// instead of killing it at once, so the board still gets its burst and the settings file is
// written. The handler itself only writes the signal's number into a pipe, which is safe in
// a signal handler; a QSocketNotifier reads the pipe when events are processed (in the event
// loop, or inside a ReadNumber or a plot wait) and calls the handler set with onSignal there.
//
// One instance at a time. It takes the three signals from its construction on and gives
// them their previous handlers back when it goes.
//
// On Windows (stop_signals_windows.cpp) the console's control events take their place: Ctrl+C
// and Ctrl+Break come as SIGINT; the console closed, the user logging off and the system
// shutting down as SIGTERM, and for those the system's thread that brought the event waits
// (a few seconds at most, as long as the system gives) until the closing is done and this
// object goes, since the process ends when it returns.

#include <array>
#include <csignal>
#include <functional>
#include <memory>
#ifdef _WIN32
#include <QObject>
#else
#include <QSocketNotifier>
#endif

namespace app {

class StopSignals {
  public:
#ifndef _WIN32
    static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};
#endif

    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // From now on every stop signal calls `handler` with its number, while events are
    // processed. A signal that was read before a handler was set is handed to it at once.
    void onSignal(std::function<void(int signal)> handler);

#ifdef _WIN32
    // From the console's handler, on the system's thread: the signal is handed on on the
    // window's thread, when events are processed.
    void post(int signal);
#endif

  private:
#ifdef _WIN32
    void deliver(int signal);

    std::unique_ptr<QObject> receiver_;  // lives on the window's thread: events posted to it
#else
    void readPipe();

    std::array<int, 2> pipe_{-1, -1};  // read end, write end
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::unique_ptr<QSocketNotifier> notifier_;
#endif
    std::function<void(int)> handler_;
    int unhandled_ = 0;  // the last signal read while there was no handler, or 0
};

}  // namespace app
