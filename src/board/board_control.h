// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The thread-safe door to a running board for a front panel: commands go in from any
// thread and are applied by the board's thread between instructions; snapshots come out.
// The board takes a snapshot only when one was asked for, at most once per pass of its
// loop, and copies it under a lock held for a copy of about 2 KB: a panel refreshing 30
// times a second costs the board nothing it would notice.
//
// Use: keep one BoardControl as long as the panel may use it (VirtualBoard owns one that
// outlives each run of its board). latest() gives the newest snapshot at once and asks for
// the next; fresh() waits (briefly) for one taken after the call.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "board/board_snapshot.h"

namespace board {

class BoardControl {
  public:
    static constexpr std::size_t kMaxQueuedCommands = 1024;

    // Any thread. False when the queue is full (the command is dropped).
    bool send(const BoardCommand& command);
    // Any thread: the newest snapshot (sequence 0 before the board took any); asks for
    // the next one.
    BoardSnapshot latest();
    // Any thread: a snapshot taken after this call began, or the newest one after
    // `timeout` (a board that does not run takes none).
    BoardSnapshot fresh(std::chrono::milliseconds timeout);

    // The board's side. `wake` makes the board's thread look at its work at once; it is
    // called with a lock held and must not call back into this object.
    void attach(std::function<void()> wake);
    void detach();
    // Moves the queued commands into `out` (emptied first); cheap when there are none.
    void takeCommands(std::vector<BoardCommand>& out);
    // The newest request for a snapshot, 0 when none waits; pass it to publish().
    std::uint64_t snapshotRequest() const;
    void publish(const BoardSnapshot& snapshot, std::uint64_t request);  // numbers it

  private:
    std::uint64_t request(bool evenIfPending);

    std::mutex commandMutex_;
    std::vector<BoardCommand> commands_;
    std::atomic<bool> commandsWaiting_{false};
    std::function<void()> wake_;

    mutable std::mutex snapshotMutex_;
    std::condition_variable published_;
    BoardSnapshot snapshot_;
    std::atomic<std::uint64_t> requested_{0};
    std::atomic<std::uint64_t> served_{0};
};

}  // namespace board
