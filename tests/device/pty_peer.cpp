// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/pty_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace device_test {

// The slave can be opened only after grantpt and unlockpt. O_NOCTTY keeps the terminal from
// becoming the controlling terminal of the test process. The reader thread starts last because it
// uses master_ at once.
PtyPeer::PtyPeer() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    slavePath_ = ptsname(master_);
    slaveHold_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
    if (slaveHold_ < 0) throw std::runtime_error("cannot open " + slavePath_);
    reader_ = std::thread([this] { record(); });
}

// The thread is joined before the descriptors are closed, so record() does not poll a closed one;
// this can take one poll timeout of 20 ms. After the join closed_ needs no lock. The master is
// closed here only if record() has not done so.
PtyPeer::~PtyPeer() {
    stop_ = true;
    reader_.join();
    close(slaveHold_);
    if (!closed_) close(master_);
}

void PtyPeer::record() {
    char buffer[4096];
    while (!stop_) {
        {
            // The lock is released before the poll, so callers asking for the received bytes are
            // not held up while nothing arrives.
            std::lock_guard lock(mutex_);
            if (closed_) return;
        }
        pollfd fd{master_, POLLIN, 0};
        // The 20 ms timeout sets how soon stop_ is noticed. An event without readable data is
        // skipped.
        if (poll(&fd, 1, 20) <= 0 || (fd.revents & POLLIN) == 0) continue;
        const ssize_t got = read(master_, buffer, sizeof buffer);
        // Stamped before taking the lock, so a wait for the mutex does not falsify the time. All
        // bytes of one read share it.
        const Clock::time_point at = Clock::now();
        if (got <= 0) continue;
        std::lock_guard lock(mutex_);
        for (ssize_t i = 0; i < got; ++i)
            arrivals_.push_back({buffer[i], at});
        // Checked after a whole read has been stored, so more than closeAfter_ bytes may be on
        // record: a limit of 3 and a read of 5 leave 5.
        if (closeAfter_ > 0 && arrivals_.size() >= closeAfter_) {
            close(master_);
            closed_ = true;
            closedAt_ = Clock::now();
        }
    }
}

// The limit is tested only when bytes arrive; if enough are already held, the close comes with the
// next read.
void PtyPeer::closeAfter(std::size_t count) {
    std::lock_guard lock(mutex_);
    closeAfter_ = count;
}

Clock::time_point PtyPeer::closedAt() const {
    std::lock_guard lock(mutex_);
    return closedAt_;
}

std::string PtyPeer::received() const {
    std::lock_guard lock(mutex_);
    std::string bytes;
    for (const Arrival& arrival : arrivals_)
        bytes += arrival.byte;
    return bytes;
}

// Hands out a copy, as the reader thread may add to the original at any moment.
std::vector<Arrival> PtyPeer::arrivals() const {
    std::lock_guard lock(mutex_);
    return arrivals_;
}

// The lock is dropped during each sleep, or the reader could not store anything. The check after
// the loop catches bytes that came during the last sleep, and it is the only check when the
// timeout is zero.
bool PtyPeer::waitForBytes(std::size_t count, std::chrono::milliseconds timeout) const {
    const Clock::time_point deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        {
            std::lock_guard lock(mutex_);
            if (arrivals_.size() >= count) return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::lock_guard lock(mutex_);
    return arrivals_.size() >= count;
}

// The counts used by waitForBytes() and closeAfter() start again from zero as well.
void PtyPeer::forget() {
    std::lock_guard lock(mutex_);
    arrivals_.clear();
}

void PtyPeer::send(std::string_view bytes) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) throw std::runtime_error("the board's end is closed");
    }
    // The terminal may take only part of the bytes, so the rest is offered again. An interrupted
    // write is repeated; a result of zero counts as failure, which keeps the loop from spinning.
    while (!bytes.empty()) {
        const ssize_t put = write(master_, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) throw std::runtime_error("pseudo-terminal write failed");
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

std::vector<Piece> CrPieces(const std::vector<Arrival>& arrivals) {
    std::vector<Piece> pieces;
    std::string text;
    for (const Arrival& arrival : arrivals) {
        text += arrival.byte;
        if (arrival.byte == '\r') {
            pieces.push_back({text, arrival.at});
            text.clear();
        }
    }
    // Text after the last return still becomes a piece: "12\r3" gives "12\r" and "3". Leftover
    // text means there was at least one arrival, so back() is valid.
    if (!text.empty()) pieces.push_back({text, arrivals.back().at});
    return pieces;
}

double MillisBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace device_test
