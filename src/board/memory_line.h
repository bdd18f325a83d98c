// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A serial line in memory between a host and the virtual board in the same process, for a
// system without pseudo-terminals (Windows): bytes one way and the other, as a cable carries
// them, with the host's input queue as big as a driver's. The host opens and closes its end
// as it would a port; the board hangs up by closing its end, after which every host call
// fails. Any thread may call any function.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "board/board_line.h"

namespace board {

class MemoryLine {
  public:
    using Clock = std::chrono::steady_clock;
    // What the host's side holds before the board has to wait for room.
    static constexpr std::size_t kHostQueueBytes = 4096;

    // The host's end. open() fails while another host holds the line or after a hang-up.
    bool hostOpen();
    void hostClose();
    bool hostWrite(std::string_view bytes);  // false after a hang-up
    // At least one byte, as many as are there up to `size`, once one is there; 0 at
    // `deadline` or after a hang-up.
    std::size_t hostRead(char* buffer, std::size_t size, Clock::time_point deadline);
    std::size_t hostWaiting();
    void hostPurge();  // drops what the host has not read yet
    bool hungUp();

    // The board's end (MemoryBoardLine).
    void boardWait(int timeoutMillis, bool wantRoom);
    void boardDrainWakes();
    bool boardHostHolds();
    std::size_t boardRead(char* buffer, std::size_t size);
    std::size_t boardWrite(std::string_view bytes);
    void boardWake();
    void boardHangUp();

  private:
    std::mutex mutex_;
    std::condition_variable toHost_;
    std::condition_variable toBoard_;
    std::deque<char> hostInput_;   // sent by the board, not read by the host yet
    std::deque<char> boardInput_;  // sent by the host, not read by the board yet
    bool hostHolds_ = false;
    bool hungUp_ = false;
    bool woken_ = false;
};

// The board's end of a MemoryLine.
class MemoryBoardLine final : public BoardLine {
  public:
    explicit MemoryBoardLine(std::shared_ptr<MemoryLine> line) : line_(std::move(line)) {}
    std::string hostName() const override { return "SIM"; }
    void waitForWork(int timeoutMillis, bool hostThere, bool wantRoom) override;
    void drainWakes() override { line_->boardDrainWakes(); }
    bool hostHolds() override { return line_->boardHostHolds(); }
    long read(char* buffer, std::size_t size) override;
    long write(std::string_view bytes) override;
    void wake() override { line_->boardWake(); }
    void close() override { line_->boardHangUp(); }

  private:
    std::shared_ptr<MemoryLine> line_;
};

}  // namespace board
