// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace app {

namespace {

// The pipe's write end, for the handler: a plain int it only reads.
volatile std::sig_atomic_t signalPipe = -1;

// Async-signal-safe: one write(), errno kept for the code the signal interrupted. A full
// pipe (signals faster than the event loop reads them) drops the byte, which changes
// nothing: one is enough to start the closing, and it runs once.
extern "C" void WriteSignalNumber(int signal) {
    const int savedErrno = errno;
    const auto number = static_cast<unsigned char>(signal);
    const int fd = signalPipe;
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    }
    errno = savedErrno;
}

}  // namespace

StopSignals::StopSignals() {
    if (::pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        pipe_ = {-1, -1};
        return;  // the signals keep their default action: the process ends without closing
    }
    signalPipe = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { readPipe(); });
    struct sigaction action {};
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // reads, writes and sleeps the signal falls into go on
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &action, &previous_[i]);
}

StopSignals::~StopSignals() {
    if (pipe_[0] < 0) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &previous_[i], nullptr);
    signalPipe = -1;
    notifier_.reset();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void StopSignals::onSignal(std::function<void(int)> handler) {
    handler_ = std::move(handler);
    if (handler_ && unhandled_ != 0) handler_(std::exchange(unhandled_, 0));
}

void StopSignals::readPipe() {
    unsigned char numbers[16];
    int last = 0;
    ssize_t got = 0;
    while ((got = ::read(pipe_[0], numbers, sizeof numbers)) > 0)
        last = numbers[got - 1];
    if (last == 0) return;
    if (handler_) {
        handler_(last);
    } else {
        unhandled_ = last;
    }
}

}  // namespace app
