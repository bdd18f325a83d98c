// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/board_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace cli_test {

// Plays the board's end of a pseudo-terminal: a thread reads what arrives, notes each byte with
// its time, sends the reply set for it and, if asked, counts aloud. The test steers and watches it
// from its own thread, and mutex_ guards the state both sides share.
BoardPeer::BoardPeer() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    path_ = ::ptsname(master_);
    // A port that stops reading must not stall the board's thread.
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // With its own slave descriptor open, the master does not report a hang-up when the program
    // under test closes the port.
    slaveHold_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    thread_ = std::thread([this] { serve(); });
}

BoardPeer::~BoardPeer() {
    stop_ = true;
    // The thread uses the descriptors, so it must have ended before they are closed.
    thread_.join();
    if (master_ >= 0) ::close(master_);
    if (slaveHold_ >= 0) ::close(slaveHold_);
}

void BoardPeer::answer(char request, std::string reply) {
    const std::lock_guard lock(mutex_);
    answers_[request] = std::move(reply);
}

void BoardPeer::countEvery(std::chrono::milliseconds interval) {
    const std::lock_guard lock(mutex_);
    countInterval_ = interval;
    // The first line is due at once; an interval of zero stops the counting.
    nextCount_ = Clock::now();
}

void BoardPeer::send(std::string_view bytes) {
    const std::lock_guard lock(mutex_);
    // The master does not block, so bytes that find no room are dropped.
    if (master_ >= 0) (void)!::write(master_, bytes.data(), bytes.size());
}

void BoardPeer::stopReadingFor(std::chrono::milliseconds pause) {
    const std::lock_guard lock(mutex_);
    // Bytes sent meanwhile wait in the terminal and later get the time at which they are read.
    deafUntil_ = Clock::now() + pause;
}

std::string BoardPeer::received() const {
    const std::lock_guard lock(mutex_);
    std::string bytes;
    for (const Arrival& arrival : arrivals_)
        bytes += arrival.byte;
    return bytes;
}

std::vector<Arrival> BoardPeer::arrivals() const {
    const std::lock_guard lock(mutex_);
    return arrivals_;
}

bool BoardPeer::waitForBytes(std::size_t count, std::chrono::milliseconds within) const {
    const auto deadline = Clock::now() + within;
    while (Clock::now() < deadline) {
        if (arrivals().size() >= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A last look catches bytes that came during the final sleep.
    return arrivals().size() >= count;
}

bool BoardPeer::waitForQuiet(std::chrono::milliseconds quiet,
                             std::chrono::milliseconds within) const {
    const auto deadline = Clock::now() + within;
    std::size_t seen = arrivals().size();
    // Silence counts from the call on: with `quiet` at 50 ms and a byte seen after 30 ms, the wait
    // succeeds after 80 ms at the earliest.
    auto since = Clock::now();
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::size_t now = arrivals().size();
        if (now != seen) {
            seen = now;
            since = Clock::now();
        } else if (Clock::now() - since >= quiet) {
            return true;
        }
    }
    return false;
}

void BoardPeer::hangUp() {
    const std::lock_guard lock(mutex_);
    if (master_ >= 0) ::close(master_);
    if (slaveHold_ >= 0) ::close(slaveHold_);
    // The -1 makes the other methods skip the port and keeps the destructor from closing it twice.
    master_ = -1;
    slaveHold_ = -1;
}

void BoardPeer::serve() {
    while (!stop_) {
        int fd = -1;
        {
            const std::lock_guard lock(mutex_);
            // Copied so that poll runs without the lock and holds up no caller.
            fd = master_;
        }
        if (fd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        pollfd watched{fd, POLLIN, 0};
        ::poll(&watched, 1, 1);
        if ((watched.revents & POLLIN) != 0) takeBytes();
        std::this_thread::sleep_for(std::chrono::microseconds(200));  // not a busy loop when deaf
        countAloud();
    }
}

void BoardPeer::takeBytes() {
    char buffer[4096];
    const std::lock_guard lock(mutex_);
    // Checked again, since hangUp may have run after serve took its copy.
    if (master_ < 0 || Clock::now() < deafUntil_) return;
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    const auto at = Clock::now();
    for (ssize_t i = 0; i < got; ++i) {
        arrivals_.push_back({buffer[i], at});
        const auto reply = answers_.find(buffer[i]);
        if (reply != answers_.end())
            (void)!::write(master_, reply->second.data(), reply->second.size());
    }
}

void BoardPeer::countAloud() {
    const std::lock_guard lock(mutex_);
    if (countInterval_.count() == 0 || master_ < 0 || Clock::now() < nextCount_) return;
    // Steps from the due time, not from now: at 10 ms intervals, a pass 35 ms late is followed by
    // others that catch up line by line.
    nextCount_ += countInterval_;
    const std::string line = std::to_string(counted_ + 1) + "\r\n";
    // A line not written whole keeps its number for the next try.
    if (::write(master_, line.data(), line.size()) == static_cast<ssize_t>(line.size())) ++counted_;
}

double MillisBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void PointLinkAt(const std::string& link, const std::string& target) {
    const std::string fresh = link + ".new";
    std::filesystem::remove(fresh);
    std::filesystem::create_symlink(target, fresh);
    // The rename replaces the old link in one step, so a reader never finds it missing.
    std::filesystem::rename(fresh, link);
}

}  // namespace cli_test
