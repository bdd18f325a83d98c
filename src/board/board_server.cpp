// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/board_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <random>
#include <utility>

namespace board {

namespace {

constexpr int kIdlePollMillis = 10;  // how often a line nobody holds is looked at again
constexpr std::size_t kMaxReadPerWake = 64 * 1024;

unsigned PatternFor(const BoardOptions& options) {
    return options.garbagePattern != 0 ? options.garbagePattern : std::random_device{}();
}

LineFaults FaultsOf(const BoardOptions& options) {
    return {options.silent, options.garbagePerSecond, PatternFor(options)};
}

// Signals sent to the process are left to the threads that expect them: the board's thread
// is started with every signal blocked, and the starting thread keeps its own mask.
class SignalsBlockedForNewThreads {
  public:
    SignalsBlockedForNewThreads() {
        sigset_t all;
        ::sigfillset(&all);
        ::pthread_sigmask(SIG_SETMASK, &all, &saved_);
    }
    ~SignalsBlockedForNewThreads() { ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
    SignalsBlockedForNewThreads(const SignalsBlockedForNewThreads&) = delete;
    SignalsBlockedForNewThreads& operator=(const SignalsBlockedForNewThreads&) = delete;

  private:
    sigset_t saved_{};
};

bool HungUp(int fd) {
    pollfd probe{fd, POLLIN, 0};
    return ::poll(&probe, 1, 0) > 0 && (probe.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

BoardServer::BoardServer(const BoardOptions& options, ProgramStore& store, BoardControl& control)
    : options_(options),
      core_(store, static_cast<Micros>(options.latencyMillis) * kMicrosPerMilli),
      transmitter_(FaultsOf(options), 0),
      control_(control) {
    if (options.ad0Trace) core_.io().playOnAd0(*options.ad0Trace);
}

BoardServer::~BoardServer() {
    stop();
}

std::string BoardServer::start() {
    if (thread_.joinable()) return slavePath_;
    std::optional<PseudoTerminal> pty = PseudoTerminal::open();
    return pty ? start(std::move(*pty)) : std::string{};
}

std::string BoardServer::start(PseudoTerminal pty) {
    if (thread_.joinable()) return slavePath_;
    pty_ = std::move(pty);
    std::array<int, 2> pipeEnds{-1, -1};
    if (::pipe2(pipeEnds.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        pty_.reset();
        return {};
    }
    wakeRead_ = pipeEnds[0];
    wakeWrite_ = pipeEnds[1];
    slavePath_ = pty_->slavePath();
    Micros now = clock_.now();
    if (options_.hangupAfterSeconds > 0) {
        hangupAt_ = now + std::llround(options_.hangupAfterSeconds * kMicrosPerSecond);
    }
    core_.powerUp(now);
    control_.attach([this] { wake(); });
    running_ = true;
    const SignalsBlockedForNewThreads blocked;
    thread_ = std::thread([this] { run(); });
    return slavePath_;
}

void BoardServer::wake() const {
    if (wakeWrite_ < 0) return;
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeWrite_, &byte, 1);
}

void BoardServer::stop() {
    stopRequested_ = true;
    wake();
    if (thread_.joinable()) thread_.join();
    if (wakeWrite_ >= 0) control_.detach();
    pty_.reset();
    for (int* fd : {&wakeRead_, &wakeWrite_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
    running_ = false;
}

// Nothing may leave the thread: a failure (only running out of memory can throw here) ends
// the board as a hang-up does.
void BoardServer::run() {
    try {
        while (!stopRequested_ && clock_.now() < hangupAt_)
            serveOnce();
    } catch (...) {
    }
    // A hang-up closes the line at once; stop() does the same later.
    pty_->close();
    running_ = false;
}

void BoardServer::serveOnce() {
    Micros now = clock_.now();
    waitForWork(now);
    now = clock_.now();
    drainWakePipe();
    applyCommands(now);
    readFromHost(now);
    core_.advance(now);
    sendToHost(now);
    core_.advance(now);  // a print that waited for room may go on
    publishSnapshot(now);
}

void BoardServer::applyCommands(Micros now) {
    control_.takeCommands(commands_);
    for (const BoardCommand& command : commands_)
        core_.apply(command, now);
}

void BoardServer::publishSnapshot(Micros now) {
    std::uint64_t request = control_.snapshotRequest();
    if (request == 0) return;
    core_.takeSnapshot(now, snapshot_);
    control_.publish(snapshot_, request);
}

int BoardServer::timeoutMillis(Micros now) const {
    Micros next = std::min(core_.nextEvent(), hangupAt_);
    if (!writeBlocked_) next = std::min(next, transmitter_.nextWake(core_.output(), now));
    if (next == kNever) return -1;
    if (next <= now) return 0;
    Micros millis = (next - now + kMicrosPerMilli - 1) / kMicrosPerMilli;
    return static_cast<int>(std::min<Micros>(millis, 60'000));
}

// While nobody holds the slave the master reports POLLHUP at once, so the line is then
// looked at again every few milliseconds instead of being polled.
void BoardServer::waitForWork(Micros now) {
    int timeout = timeoutMillis(now);
    std::array<pollfd, 2> fds{};
    fds[0] = {wakeRead_, POLLIN, 0};
    nfds_t count = 1;
    if (connected_) {
        auto events = static_cast<short>(POLLIN | (writeBlocked_ ? POLLOUT : 0));
        fds[1] = {pty_->masterFd(), events, 0};
        count = 2;
    } else if (timeout < 0 || timeout > kIdlePollMillis) {
        timeout = kIdlePollMillis;
    }
    ::poll(fds.data(), count, timeout);
    bool wasConnected = connected_;
    connected_ = !HungUp(pty_->masterFd());
    if (connected_ && !wasConnected) writeBlocked_ = false;
}

void BoardServer::drainWakePipe() {
    std::array<char, 64> bytes{};
    while (::read(wakeRead_, bytes.data(), bytes.size()) > 0) {
    }
}

// What a host sent just before it closed the line is still there to be read.
void BoardServer::readFromHost(Micros now) {
    std::array<char, 4096> buffer{};
    std::size_t total = 0;
    while (total < kMaxReadPerWake) {
        ssize_t n = ::read(pty_->masterFd(), buffer.data(), buffer.size());
        if (n <= 0) break;  // EAGAIN: all read; EIO: nobody holds the line
        core_.receive(std::string_view(buffer.data(), static_cast<std::size_t>(n)), now);
        total += static_cast<std::size_t>(n);
    }
}

// Bytes sent while nobody holds the line are lost, as on a cable with nothing at its end.
void BoardServer::sendToHost(Micros now) {
    const std::string& chunk = transmitter_.fill(core_.output(), now);
    if (chunk.empty()) return;
    if (!connected_) {
        transmitter_.sent(chunk.size());
        return;
    }
    ssize_t n = ::write(pty_->masterFd(), chunk.data(), chunk.size());
    if (n > 0) transmitter_.sent(static_cast<std::size_t>(n));
    writeBlocked_ = n < static_cast<ssize_t>(chunk.size()) && (n >= 0 || errno == EAGAIN);
}

}  // namespace board
