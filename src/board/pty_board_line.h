// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's end of a pseudo-terminal: the master, polled together with a pipe that wakes
// the board's thread.

#include <memory>

#include "board/board_line.h"
#include "board/pseudo_terminal.h"

namespace board {

class PtyBoardLine final : public BoardLine {
  public:
    // nullptr when the wake pipe cannot be made.
    static std::unique_ptr<PtyBoardLine> open(PseudoTerminal pty);
    ~PtyBoardLine() override;
    PtyBoardLine(const PtyBoardLine&) = delete;
    PtyBoardLine& operator=(const PtyBoardLine&) = delete;

    std::string hostName() const override { return pty_.slavePath(); }
    void waitForWork(int timeoutMillis, bool hostThere, bool wantRoom) override;
    void drainWakes() override;
    bool hostHolds() override;
    long read(char* buffer, std::size_t size) override;
    long write(std::string_view bytes) override;
    void wake() override;
    void close() override { pty_.close(); }

  private:
    PtyBoardLine(PseudoTerminal pty, int wakeRead, int wakeWrite);

    PseudoTerminal pty_;
    int wakeRead_;
    int wakeWrite_;
};

}  // namespace board
