#include "serial/posix_serial_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <optional>

namespace serial {
namespace {

using Clock = std::chrono::steady_clock;

constexpr speed_t kLineSpeed = B1000000;

// A read on the reading descriptor waits at most this long for its first byte (VMIN 0,
// VTIME 1): the line's own timer, a tenth of a second, with a jiffy's accuracy.
constexpr cc_t kReadTimerTenths = 1;
constexpr long long kReadTimerMillis = 100 * kReadTimerTenths;
// The timer is used only while this much more time is left, so that a late or early jiffy
// never carries the wait past the deadline; poll() waits out the rest to the millisecond.
constexpr long long kReadTimerMarginMillis = 20;

Clock::time_point DeadlineAfter(long long millis) {
    return Clock::now() + std::chrono::milliseconds(millis);
}

// Milliseconds left until the deadline, rounded up so that poll() never wakes early.
int MillisUntil(Clock::time_point deadline) {
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return 0;
    const auto millis = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return millis > INT_MAX ? INT_MAX : static_cast<int>(millis);
}

// Errors that mean the device is gone rather than busy.
bool MeansVanished(int error) {
    return error == EIO || error == ENXIO || error == ENODEV || error == EPIPE || error == EBADF;
}

bool IsTerminal(int fd) {
    struct stat status {};
    return fstat(fd, &status) == 0 && S_ISCHR(status.st_mode) && isatty(fd) == 1;
}

// 1,000,000 baud, 8N1, raw bytes both ways, no flow control, lines kept on close, and a
// blocking read() that returns as soon as one byte is there or after the line's timer.
void MakeRawLine(termios& line) {
    cfmakeraw(&line);
    line.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
    line.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
    line.c_cflag |= CS8 | CREAD | CLOCAL;
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = kReadTimerTenths;
    cfsetispeed(&line, kLineSpeed);
    cfsetospeed(&line, kLineSpeed);
}

// tcsetattr() succeeds when any part of the change took; raw transfer must have taken all.
// The speed is not checked: some USB bridges report the rate they could set.
bool IsRawLine(const termios& line) {
    const bool eightNOne =
        (line.c_cflag & CSIZE) == CS8 && (line.c_cflag & (PARENB | CSTOPB | CRTSCTS | HUPCL)) == 0;
    const bool untranslated =
        (line.c_lflag & (ICANON | ECHO | ISIG)) == 0 &&
        (line.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF)) == 0 &&
        (line.c_oflag & OPOST) == 0;
    return eightNOne && untranslated;
}

bool HasReadTimer(const termios& line) {
    return line.c_cc[VMIN] == 0 && line.c_cc[VTIME] == kReadTimerTenths;
}

bool SameDevice(int fd, int other) {
    struct stat first {};
    struct stat second {};
    return fstat(fd, &first) == 0 && fstat(other, &second) == 0 && first.st_rdev == second.st_rdev;
}

}  // namespace

std::unique_ptr<PosixSerialDevice> PosixSerialDevice::open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // The lock keeps out a second opener even where TIOCEXCL does not (a privileged one).
    if (!IsTerminal(fd) || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    // Reads get their own open file: it blocks (against the line's timer) once the line is
    // configured, while writes keep the non-blocking one and their own timeout. It is
    // opened before TIOCEXCL shuts out every later open.
    const int readFd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (readFd < 0 || !SameDevice(fd, readFd) || ioctl(fd, TIOCEXCL) != 0) {
        if (readFd >= 0) ::close(readFd);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<PosixSerialDevice>(new PosixSerialDevice(fd, readFd));
}

PosixSerialDevice::~PosixSerialDevice() {
    // The exclusive flag outlives this descriptor on the terminal; cleared, a later
    // unprivileged open of the same device works.
    ioctl(fd_, TIOCNXCL);
    ::close(readFd_);
    ::close(fd_);
}

bool PosixSerialDevice::configure() {
    if (vanished_) return false;
    termios line{};
    if (tcgetattr(fd_, &line) != 0) {
        noteFailure(errno);
        return false;
    }
    MakeRawLine(line);
    if (tcsetattr(fd_, TCSANOW, &line) != 0) {
        noteFailure(errno);
        return false;
    }
    termios applied{};
    if (tcgetattr(fd_, &applied) != 0 || !IsRawLine(applied)) return false;
    timedReads_ = HasReadTimer(applied) && clearNonBlocking(readFd_);
    return true;
}

bool PosixSerialDevice::clearNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 &&
           ((flags & O_NONBLOCK) == 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0);
}

bool PosixSerialDevice::setTimeouts(const Timeouts& timeouts) {
    if (vanished_) return false;
    timeouts_ = timeouts;
    return true;
}

// The kernel sizes its own queues; the recommendation has nothing to act on.
bool PosixSerialDevice::setQueueSizes(int bytes) {
    return !vanished_ && bytes >= 0;
}

bool PosixSerialDevice::write(std::string_view bytes) {
    if (vanished_) return false;
    // The clock is read only once the line is full: most writes go out at the first try.
    std::optional<Clock::time_point> deadline;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written = ::write(fd_, bytes.data() + sent, bytes.size() - sent);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno != EAGAIN) {
            noteFailure(errno);
            return false;
        }
        if (!deadline) {
            deadline =
                DeadlineAfter(WriteLimitMillis(timeouts_, static_cast<long long>(bytes.size())));
        }
        pollfd ready{.fd = fd_, .events = POLLOUT, .revents = 0};
        const int result = ::poll(&ready, 1, MillisUntil(*deadline));
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) return false;  // the write timeout ran out
        if ((ready.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            markVanished();
            return false;
        }
    }
    return true;
}

int PosixSerialDevice::readByte() {
    if (vanished_) return -1;
    if (buffered() == 0 && !fillBuffer()) return -1;
    return buffer_[begin_++];
}

// Waits up to the one-byte read timeout for input and takes all that has arrived. While
// much time is left, a blocking read() does the waiting and returns with the first bytes;
// only the last stretch is waited out by poll(), whose timer costs more on every call.
bool PosixSerialDevice::fillBuffer() {
    begin_ = end_ = 0;
    const long long limit = ReadLimitMillis(timeouts_, 1);
    const auto deadline = DeadlineAfter(limit);
    long long left = limit;
    for (;; left = MillisUntil(deadline)) {
        const bool timed = timedReads_ && left >= kReadTimerMillis + kReadTimerMarginMillis;
        short events = 0;
        if (!timed) {
            pollfd ready{.fd = readFd_, .events = POLLIN, .revents = 0};
            const int result = ::poll(&ready, 1, left > INT_MAX ? INT_MAX : static_cast<int>(left));
            if (result < 0 && errno == EINTR) continue;
            if (result <= 0) return false;
            if ((ready.revents & POLLNVAL) != 0) {
                markVanished();
                return false;
            }
            events = ready.revents;
        }
        const ssize_t got = ::read(readFd_, buffer_.data(), buffer_.size());
        if (got > 0) {
            end_ = static_cast<std::size_t>(got);
            return true;
        }
        if (got < 0 && errno != EAGAIN && errno != EINTR) {
            noteFailure(errno);
            return false;
        }
        // A timed read gives 0 both when its timer ran out and when the terminal hung up.
        if (got == 0 && timed) events = hangupEvents();
        if ((got == 0 && !timed) || (events & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            markVanished();  // the end of a terminal's input: it hung up
            return false;
        }
        if (Clock::now() >= deadline) return false;
    }
}

short PosixSerialDevice::hangupEvents() const {
    pollfd state{.fd = readFd_, .events = POLLIN, .revents = 0};
    return ::poll(&state, 1, 0) > 0 ? state.revents : 0;
}

void PosixSerialDevice::purge() {
    if (vanished_) return;
    tcflush(fd_, TCOFLUSH);
    tcflush(fd_, TCIFLUSH);
    begin_ = end_ = 0;
}

unsigned PosixSerialDevice::bytesWaiting() {
    if (vanished_) return 0;
    int queued = 0;
    if (ioctl(fd_, FIONREAD, &queued) != 0) {
        noteFailure(errno);
        return 0;
    }
    return static_cast<unsigned>(buffered()) + static_cast<unsigned>(queued < 0 ? 0 : queued);
}

bool PosixSerialDevice::setDtr(bool on) {
    return setModemLine(TIOCM_DTR, on);
}
bool PosixSerialDevice::setRts(bool on) {
    return setModemLine(TIOCM_RTS, on);
}

bool PosixSerialDevice::setModemLine(int line, bool on) {
    if (vanished_) return false;
    if (ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line) == 0) return true;
    noteFailure(errno);
    return false;
}

void PosixSerialDevice::noteFailure(int error) {
    if (MeansVanished(error)) markVanished();
}

void PosixSerialDevice::markVanished() {
    vanished_ = true;
    begin_ = end_ = 0;
}

}  // namespace serial
