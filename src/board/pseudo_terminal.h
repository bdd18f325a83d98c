// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's end of a pseudo-terminal. It holds the master; the slave path is what a host
// opens as its serial device. The line is raw from the start (no echo, no CR/LF
// translation), set through the master before anyone opens the slave.

#include <optional>
#include <string>

namespace board {

class PseudoTerminal {
  public:
    static std::optional<PseudoTerminal> open();

    PseudoTerminal(PseudoTerminal&& other) noexcept;
    PseudoTerminal& operator=(PseudoTerminal&& other) noexcept;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal();

    int masterFd() const { return fd_; }  // non-blocking
    const std::string& slavePath() const { return slavePath_; }
    void close();

  private:
    PseudoTerminal(int fd, std::string slavePath) : fd_(fd), slavePath_(std::move(slavePath)) {}

    int fd_ = -1;
    std::string slavePath_;
};

}  // namespace board
