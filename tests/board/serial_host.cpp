// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace board_test {

namespace {

using Clock = std::chrono::steady_clock;

// Rounds down to whole milliseconds and stops at 0 once `end` has passed: poll() takes a negative
// timeout as "wait without limit".
int MillisLeft(Clock::time_point end) {
    auto left = std::chrono::duration_cast<Millis>(end - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

// A CR whose LF has yet to arrive does not count: "1\r\n2\r" gives 1.
std::size_t CountLines(const std::string& text) {
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2)) {
        ++lines;
    }
    return lines;
}

}  // namespace

SerialHost::SerialHost(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    // Raw mode keeps the terminal from turning CR into LF or echoing the board's output back to
    // it.
    termios line{};
    ::tcgetattr(fd_, &line);
    ::cfmakeraw(&line);
    ::tcsetattr(fd_, TCSANOW, &line);
    ::ioctl(fd_, TIOCEXCL);
}

SerialHost::~SerialHost() {
    close();
}

// May be called again, as the destructor does. The exclusive flag belongs to the terminal, not the
// descriptor, so it is lifted first; otherwise the next open could be refused while the far end
// keeps the terminal alive.
void SerialHost::close() {
    if (fd_ < 0) return;
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
}

// Goes on after partial writes. With the buffer full it waits up to 100 ms for room and tries
// again; on another error the rest is dropped without a report.
void SerialHost::send(std::string_view bytes) {
    while (!bytes.empty() && fd_ >= 0) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, 100);
        } else {
            return;
        }
    }
}

// The deadline is fixed once, so trickling bytes don't extend it. `done` is asked between reads of
// up to 4096 bytes, so the result may run past what was wanted; on timeout or hangup it is short.
template <typename Done>
std::string SerialHost::readUntil(Done done, Millis timeout) {
    std::string got;
    auto end = Clock::now() + timeout;
    std::array<char, 4096> buffer{};
    while (fd_ >= 0 && !done(got)) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, MillisLeft(end)) <= 0) break;
        ssize_t n = ::read(fd_, buffer.data(), buffer.size());
        if (n <= 0) break;
        got.append(buffer.data(), static_cast<std::size_t>(n));
    }
    return got;
}

std::string SerialHost::readFor(Millis duration) {
    return readUntil([](const std::string&) { return false; }, duration);
}

std::string SerialHost::readLines(int lines, Millis timeout) {
    auto enough = [lines](const std::string& got) {
        return CountLines(got) >= static_cast<std::size_t>(lines);
    };
    return readUntil(enough, timeout);
}

std::string SerialHost::readBytes(std::size_t count, Millis timeout) {
    return readUntil([count](const std::string& got) { return got.size() >= count; }, timeout);
}

std::size_t SerialHost::waiting() const {
    int n = 0;
    if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &n) != 0) return 0;
    return static_cast<std::size_t>(n);
}

// Drops both the input not yet read and the output not yet sent.
void SerialHost::purge() const {
    if (fd_ >= 0) ::tcflush(fd_, TCIOFLUSH);
}

// Pending input is read and thrown away, since a hangup may show only after it, as a read of 0
// bytes or EIO.
bool SerialHost::seesHangup(Millis timeout) {
    auto end = Clock::now() + timeout;
    std::array<char, 256> buffer{};
    while (fd_ >= 0) {
        pollfd p{fd_, POLLIN, 0};
        int ready = ::poll(&p, 1, MillisLeft(end));
        if (ready <= 0) return false;
        if (p.revents & (POLLHUP | POLLERR)) return true;
        ssize_t n = ::read(fd_, buffer.data(), buffer.size());
        if (n == 0 || (n < 0 && errno == EIO)) return true;
    }
    return false;
}

}  // namespace board_test
