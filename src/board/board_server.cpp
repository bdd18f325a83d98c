// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/board_server.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <utility>

#include "board/thread_signals.h"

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
    std::unique_ptr<BoardLine> line = OpenPseudoTerminalLine();
    return line ? start(std::move(line)) : std::string{};
}

std::string BoardServer::start(std::unique_ptr<BoardLine> line) {
    if (thread_.joinable()) return slavePath_;
    if (!line) return {};
    line_ = std::move(line);
    slavePath_ = line_->hostName();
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
    if (line_) line_->wake();
}

void BoardServer::stop() {
    stopRequested_ = true;
    wake();
    if (thread_.joinable()) thread_.join();
    if (line_) control_.detach();
    line_.reset();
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
    line_->close();
    running_ = false;
}

void BoardServer::serveOnce() {
    Micros now = clock_.now();
    waitForWork(now);
    now = clock_.now();
    line_->drainWakes();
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
    if (!connected_ && (timeout < 0 || timeout > kIdlePollMillis)) timeout = kIdlePollMillis;
    line_->waitForWork(timeout, connected_, writeBlocked_);
    bool wasConnected = connected_;
    connected_ = line_->hostHolds();
    if (connected_ && !wasConnected) writeBlocked_ = false;
}

// What a host sent just before it closed the line is still there to be read.
void BoardServer::readFromHost(Micros now) {
    std::array<char, 4096> buffer{};
    std::size_t total = 0;
    while (total < kMaxReadPerWake) {
        long n = line_->read(buffer.data(), buffer.size());
        if (n <= 0) break;  // all read, or nobody holds the line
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
    long n = line_->write(chunk);
    if (n > 0) transmitter_.sent(static_cast<std::size_t>(n));
    writeBlocked_ = n >= 0 && n < static_cast<long>(chunk.size());
}

}  // namespace board
