// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/pty_board_line.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>

namespace board {

namespace {

// Carries the board's bytes over a pseudo-terminal master, with a pipe beside it that can end the
// board's sleep. waitForWork() sleeps on both, wake() puts a byte in the pipe, and drainWakes()
// must empty it or the next sleep ends at once. hostHolds() asks the master, without waiting,
// whether the slave is open.
bool HungUp(int fd) {
    pollfd probe{fd, POLLIN, 0};
    return ::poll(&probe, 1, 0) > 0 && (probe.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

std::unique_ptr<BoardLine> OpenPseudoTerminalLine() {
    std::optional<PseudoTerminal> pty = PseudoTerminal::open();
    if (!pty) return nullptr;
    return PtyBoardLine::open(std::move(*pty));
}

std::unique_ptr<PtyBoardLine> PtyBoardLine::open(PseudoTerminal pty) {
    std::array<int, 2> pipeEnds{-1, -1};
    // Both ends must be non-blocking: drainWakes() reads until the pipe is empty, and wake() must
    // not stall on a full one.
    if (::pipe2(pipeEnds.data(), O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
    return std::unique_ptr<PtyBoardLine>(
        new PtyBoardLine(std::move(pty), pipeEnds[0], pipeEnds[1]));
}

PtyBoardLine::PtyBoardLine(PseudoTerminal pty, int wakeRead, int wakeWrite)
    : pty_(std::move(pty)), wakeRead_(wakeRead), wakeWrite_(wakeWrite) {}

PtyBoardLine::~PtyBoardLine() {
    pty_.close();
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

void PtyBoardLine::waitForWork(int timeoutMillis, bool hostThere, bool wantRoom) {
    std::array<pollfd, 2> fds{};
    fds[0] = {wakeRead_, POLLIN, 0};
    nfds_t count = 1;
    // With no host the master reports POLLHUP at every poll, asked for or not, so including it
    // would turn the wait into a busy loop.
    if (hostThere) {
        auto events = static_cast<short>(POLLIN | (wantRoom ? POLLOUT : 0));
        fds[1] = {pty_.masterFd(), events, 0};
        count = 2;
    }
    ::poll(fds.data(), count, timeoutMillis);
}

void PtyBoardLine::drainWakes() {
    std::array<char, 64> bytes{};
    while (::read(wakeRead_, bytes.data(), bytes.size()) > 0) {
    }
}

bool PtyBoardLine::hostHolds() {
    return !HungUp(pty_.masterFd());
}

// EAGAIN: all read; EIO: nobody holds the line.
long PtyBoardLine::read(char* buffer, std::size_t size) {
    return static_cast<long>(::read(pty_.masterFd(), buffer, size));
}

long PtyBoardLine::write(std::string_view bytes) {
    const ssize_t n = ::write(pty_.masterFd(), bytes.data(), bytes.size());
    // A full terminal counts as 0 bytes taken, so the caller can tell it from a lost line (-1).
    if (n < 0) return errno == EAGAIN ? 0 : -1;
    return static_cast<long>(n);
}

void PtyBoardLine::wake() {
    char byte = 1;
    // A full pipe may drop the byte, since the bytes already in it wake the thread.
    [[maybe_unused]] ssize_t n = ::write(wakeWrite_, &byte, 1);
}

}  // namespace board
