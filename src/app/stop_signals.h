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

#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <functional>
#include <memory>

namespace app {

class StopSignals {
  public:
    static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // From now on every stop signal calls `handler` with its number, while events are
    // processed. A signal that was read before a handler was set is handed to it at once.
    void onSignal(std::function<void(int signal)> handler);

  private:
    void readPipe();

    std::array<int, 2> pipe_{-1, -1};  // read end, write end
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void(int)> handler_;
    int unhandled_ = 0;  // the last signal read while there was no handler, or 0
};

}  // namespace app
