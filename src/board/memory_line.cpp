// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/memory_line.h"

#include <algorithm>

namespace board {

namespace {

std::size_t TakeFront(std::deque<char>& queue, char* buffer, std::size_t size) {
    const std::size_t taken = std::min(size, queue.size());
    std::copy_n(queue.begin(), taken, buffer);
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(taken));
    return taken;
}

}  // namespace

bool MemoryLine::hostOpen() {
    std::lock_guard lock(mutex_);
    if (hostHolds_ || hungUp_) return false;
    hostHolds_ = true;
    hostInput_.clear();
    toBoard_.notify_all();
    return true;
}

void MemoryLine::hostClose() {
    std::lock_guard lock(mutex_);
    hostHolds_ = false;
    hostInput_.clear();
    toBoard_.notify_all();
}

bool MemoryLine::hostWrite(std::string_view bytes) {
    std::lock_guard lock(mutex_);
    if (hungUp_) return false;
    boardInput_.insert(boardInput_.end(), bytes.begin(), bytes.end());
    toBoard_.notify_all();
    return true;
}

std::size_t MemoryLine::hostRead(char* buffer, std::size_t size, Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    toHost_.wait_until(lock, deadline, [this] { return hungUp_ || !hostInput_.empty(); });
    const std::size_t taken = TakeFront(hostInput_, buffer, size);
    if (taken > 0) toBoard_.notify_all();  // room for what the board waits to send
    return taken;
}

std::size_t MemoryLine::hostWaiting() {
    std::lock_guard lock(mutex_);
    return hostInput_.size();
}

void MemoryLine::hostPurge() {
    std::lock_guard lock(mutex_);
    hostInput_.clear();
    toBoard_.notify_all();
}

bool MemoryLine::hungUp() {
    std::lock_guard lock(mutex_);
    return hungUp_;
}

void MemoryLine::boardWait(int timeoutMillis, bool wantRoom) {
    std::unique_lock lock(mutex_);
    const auto due = [&] {
        return woken_ || !boardInput_.empty() || (wantRoom && hostInput_.size() < kHostQueueBytes);
    };
    if (timeoutMillis < 0) {
        toBoard_.wait(lock, due);
    } else {
        toBoard_.wait_for(lock, std::chrono::milliseconds(timeoutMillis), due);
    }
}

void MemoryLine::boardDrainWakes() {
    std::lock_guard lock(mutex_);
    woken_ = false;
}

bool MemoryLine::boardHostHolds() {
    std::lock_guard lock(mutex_);
    return hostHolds_;
}

std::size_t MemoryLine::boardRead(char* buffer, std::size_t size) {
    std::lock_guard lock(mutex_);
    return TakeFront(boardInput_, buffer, size);
}

// Bytes sent while nobody holds the line are the board server's to drop.
std::size_t MemoryLine::boardWrite(std::string_view bytes) {
    std::lock_guard lock(mutex_);
    const std::size_t room = kHostQueueBytes - std::min(kHostQueueBytes, hostInput_.size());
    const std::size_t taken = std::min(room, bytes.size());
    hostInput_.insert(hostInput_.end(), bytes.begin(),
                      bytes.begin() + static_cast<std::ptrdiff_t>(taken));
    if (taken > 0) toHost_.notify_all();
    return taken;
}

void MemoryLine::boardWake() {
    std::lock_guard lock(mutex_);
    woken_ = true;
    toBoard_.notify_all();
}

void MemoryLine::boardHangUp() {
    std::lock_guard lock(mutex_);
    hungUp_ = true;
    hostInput_.clear();
    toHost_.notify_all();
    toBoard_.notify_all();
}

void MemoryBoardLine::waitForWork(int timeoutMillis, bool hostThere, bool wantRoom) {
    line_->boardWait(timeoutMillis, hostThere && wantRoom);
}

long MemoryBoardLine::read(char* buffer, std::size_t size) {
    return static_cast<long>(line_->boardRead(buffer, size));
}

long MemoryBoardLine::write(std::string_view bytes) {
    return static_cast<long>(line_->boardWrite(bytes));
}

}  // namespace board
