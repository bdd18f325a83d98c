// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's end of the line to its host: a pseudo-terminal's master (pty_board_line.h), or
// a line in memory for a host in the same process (memory_line.h), which is how the virtual
// board is reached on a system without pseudo-terminals. The board's thread waits, reads and
// writes; wake() may come from any thread.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace board {

class BoardLine {
  public:
    virtual ~BoardLine() = default;
    // What a host opens to reach the board: the slave's path, or "SIM" for a line in memory.
    virtual std::string hostName() const = 0;
    // Sleeps up to `timeoutMillis` (-1: until something happens) for bytes from the host,
    // room to send (when `wantRoom`), a hang-up of the host, or wake(). Without
    // `hostThere`, only wake() and the time end it.
    virtual void waitForWork(int timeoutMillis, bool hostThere, bool wantRoom) = 0;
    // Forgets the wake() calls that ended the last wait.
    virtual void drainWakes() = 0;
    // True while a host holds the line open.
    virtual bool hostHolds() = 0;
    // Bytes from the host, at most `size`; 0 or less when none are there.
    virtual long read(char* buffer, std::size_t size) = 0;
    // The bytes the host's side took (0 when it has no room now); -1 when the line failed.
    virtual long write(std::string_view bytes) = 0;
    virtual void wake() = 0;
    // Hangs up: the host sees the board go away.
    virtual void close() = 0;
};

// The board's end of a new pseudo-terminal, or nullptr where there is none (Windows).
std::unique_ptr<BoardLine> OpenPseudoTerminalLine();

}  // namespace board
