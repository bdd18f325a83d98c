// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/board_control.h"

namespace board {

// Carries commands to the board's thread and snapshots back, each under its own mutex, and no
// method holds both at once. Snapshot requests are numbered: requested_ counts up with each new
// one, publish() moves served_ up to the number it was given, and a snapshot is due while
// requested_ is ahead.
bool BoardControl::send(const BoardCommand& command) {
    std::lock_guard lock(commandMutex_);
    if (commands_.size() >= kMaxQueuedCommands) return false;
    commands_.push_back(command);
    commandsWaiting_.store(true, std::memory_order_release);
    if (wake_) wake_();
    return true;
}

// A new request wakes the board; one already waiting is not repeated.
std::uint64_t BoardControl::request(bool evenIfPending) {
    std::lock_guard lock(commandMutex_);
    std::uint64_t last = requested_.load(std::memory_order_acquire);
    // With 5 requested and 4 served, latest() shares request 5, while fresh() makes request 6.
    if (!evenIfPending && last > served_.load(std::memory_order_acquire)) return last;
    requested_.store(last + 1, std::memory_order_release);
    if (wake_) wake_();
    return last + 1;
}

BoardSnapshot BoardControl::latest() {
    request(false);
    std::lock_guard lock(snapshotMutex_);
    return snapshot_;
}

// A request already pending may be served by a snapshot begun before this call, so this
// one always asks anew and waits for its own.
BoardSnapshot BoardControl::fresh(std::chrono::milliseconds timeout) {
    std::uint64_t mine = request(true);
    std::unique_lock lock(snapshotMutex_);
    // publish() changes served_ under this same mutex, so its notification cannot slip in between
    // the test and the wait. On timeout the older snapshot is returned.
    published_.wait_for(lock, timeout,
                        [&] { return served_.load(std::memory_order_acquire) >= mine; });
    return snapshot_;
}

void BoardControl::attach(std::function<void()> wake) {
    std::lock_guard lock(commandMutex_);
    wake_ = std::move(wake);
}

void BoardControl::detach() {
    std::lock_guard lock(commandMutex_);
    // wake_ is called only under this mutex, so once detach() returns no call is running and none
    // will follow.
    wake_ = nullptr;
}

void BoardControl::takeCommands(std::vector<BoardCommand>& out) {
    out.clear();
    // Spares the board's loop the lock when idle; a command that just misses this test is taken on
    // the next pass.
    if (!commandsWaiting_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(commandMutex_);
    // The swap leaves the emptied vector behind for new commands, so its storage is used again.
    out.swap(commands_);
    commandsWaiting_.store(false, std::memory_order_release);
}

std::uint64_t BoardControl::snapshotRequest() const {
    std::uint64_t wanted = requested_.load(std::memory_order_acquire);
    return wanted > served_.load(std::memory_order_acquire) ? wanted : 0;
}

void BoardControl::publish(const BoardSnapshot& snapshot, std::uint64_t request) {
    {
        std::lock_guard lock(snapshotMutex_);
        // The count continues from the stored snapshot, since the assignment below overwrites it
        // with the caller's.
        std::uint64_t sequence = snapshot_.sequence + 1;
        snapshot_ = snapshot;
        snapshot_.sequence = sequence;
        // served_ never goes back, and publishing with request 0 leaves it unchanged.
        if (request > served_.load(std::memory_order_relaxed)) {
            served_.store(request, std::memory_order_release);
        }
    }
    published_.notify_all();
}

}  // namespace board
