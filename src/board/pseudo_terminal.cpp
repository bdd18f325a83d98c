// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/pseudo_terminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace board {

namespace {

bool MakeRaw(int fd) {
    termios line{};
    if (::tcgetattr(fd, &line) != 0) return false;
    ::cfmakeraw(&line);
    ::cfsetispeed(&line, B1000000);
    ::cfsetospeed(&line, B1000000);
    return ::tcsetattr(fd, TCSANOW, &line) == 0;
}

// Opening and closing the slave once puts the pair into the state it has whenever no host
// holds the slave: the master then reports POLLHUP, so "nobody listens" looks the same
// before the first host and after the last one.
void TouchSlave(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
}

}  // namespace

std::optional<PseudoTerminal> PseudoTerminal::open() {
    int fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::array<char, 128> name{};
    if (::grantpt(fd) != 0 || ::unlockpt(fd) != 0 ||
        ::ptsname_r(fd, name.data(), name.size()) != 0 || !MakeRaw(fd)) {
        ::close(fd);
        return std::nullopt;
    }
    PseudoTerminal pty(fd, name.data());
    TouchSlave(pty.slavePath_);
    return pty;
}

PseudoTerminal::PseudoTerminal(PseudoTerminal&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), slavePath_(std::move(other.slavePath_)) {}

PseudoTerminal& PseudoTerminal::operator=(PseudoTerminal&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        slavePath_ = std::move(other.slavePath_);
    }
    return *this;
}

PseudoTerminal::~PseudoTerminal() {
    close();
}

void PseudoTerminal::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace board
