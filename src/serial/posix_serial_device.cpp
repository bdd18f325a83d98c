// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/posix_serial_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <optional>

#include "serial/device_opening.h"
#include "serial/line_rate.h"
#include "serial/node_group.h"
#include "serial/pending_events.h"

namespace serial {
namespace {

using Clock = std::chrono::steady_clock;

constexpr speed_t kLineSpeed = B1000000;

// The descriptor never blocks, so the time-out of a read rests on a deadline of our own, not
// on the line's VMIN and VTIME: another program holding the same line (a terminal program, a
// udev helper, the far end of a pseudo-terminal) may change those at any moment.
//
// poll() wakes at least this often to try a read: with VMIN above 1 and VTIME 0 on the line,
// poll() reports input only once VMIN bytes are there, while a read takes a single byte.
constexpr int kPollSliceMillis = 10;

// A spin looks at the line at most this often, whatever the clock says; each look is a system
// call of well under a microsecond.
constexpr int kMostLooks = 4000;

// Two looks at the line further apart than the longest spin mean that the thread was put
// aside for another one for longer than any spin could save: the machine is busy. Shorter
// gaps are the far end or the kernel's work on the line taking the processor for a moment
// to bring the answer.
constexpr auto kPreemptedGap = SpinBudget::kLongestSpin;

// A read that finds nothing to read lets events run first at most this often.
constexpr auto kEventGapBeforeRead = std::chrono::milliseconds(1);

// Tells the processor that this thread spins, so that it gives the core's other thread (or
// the virtual machine's host) its share.
inline void RelaxProcessor() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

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

// Sets a flag for as long as it lives, also when a handler run in between throws.
class FlagWhile {
  public:
    explicit FlagWhile(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagWhile() { flag_ = false; }
    FlagWhile(const FlagWhile&) = delete;
    FlagWhile& operator=(const FlagWhile&) = delete;

  private:
    bool& flag_;
};

bool HungUp(const pollfd& ready) {
    return (ready.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// Errors that mean the device is gone rather than busy.
bool MeansVanished(int error) {
    return error == EIO || error == ENXIO || error == ENODEV || error == EPIPE || error == EBADF;
}

bool IsTerminal(int fd) {
    struct stat status {};
    return fstat(fd, &status) == 0 && S_ISCHR(status.st_mode) && isatty(fd) == 1;
}

// 1,000,000 baud, 8N1, raw bytes both ways, no flow control, lines kept on close. VMIN 1
// makes a read that finds nothing give EAGAIN; nothing else rests on VMIN and VTIME.
void MakeRawLine(termios& line) {
    cfmakeraw(&line);
    line.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
    line.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
    line.c_cflag |= CS8 | CREAD | CLOCAL;
    line.c_cc[VMIN] = 1;
    line.c_cc[VTIME] = 0;
    cfsetispeed(&line, kLineSpeed);
    cfsetospeed(&line, kLineSpeed);
}

// The rate of a speed code, for a driver that does not answer the termios2 request; none for
// a code without a fixed rate.
std::optional<long> BaudOf(speed_t speed) {
    struct Code {
        speed_t speed;
        long baud;
    };
    static constexpr Code kCodes[] = {
        {B50, 50},           {B75, 75},           {B110, 110},         {B134, 134},
        {B150, 150},         {B200, 200},         {B300, 300},         {B600, 600},
        {B1200, 1200},       {B1800, 1800},       {B2400, 2400},       {B4800, 4800},
        {B9600, 9600},       {B19200, 19200},     {B38400, 38400},     {B57600, 57600},
        {B115200, 115200},   {B230400, 230400},   {B460800, 460800},   {B500000, 500000},
        {B576000, 576000},   {B921600, 921600},   {B1000000, 1000000}, {B1152000, 1152000},
        {B1500000, 1500000}, {B2000000, 2000000}, {B2500000, 2500000}, {B3000000, 3000000},
        {B3500000, 3500000}, {B4000000, 4000000},
    };
    for (const Code& code : kCodes) {
        if (code.speed == speed) return code.baud;
    }
    return std::nullopt;
}

// tcsetattr() succeeds when any part of the change took; raw transfer must have taken all.
// The speed is judged by the port service from reportedRate(): some drivers run at a rate of
// their own and say so only there.
bool IsRawLine(const termios& line) {
    const bool eightNOne =
        (line.c_cflag & CSIZE) == CS8 && (line.c_cflag & (PARENB | CSTOPB | CRTSCTS | HUPCL)) == 0;
    const bool untranslated =
        (line.c_lflag & (ICANON | ECHO | ISIG)) == 0 &&
        (line.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF)) == 0 &&
        (line.c_oflag & OPOST) == 0;
    return eightNOne && untranslated;
}

}  // namespace

std::unique_ptr<PosixSerialDevice> PosixSerialDevice::open(const std::string& path, int* error) {
    int failure = 0;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failure = errno;
    } else if (!IsTerminal(fd)) {
        failure = ENOTTY;
    } else if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // The lock keeps out a second opener even where TIOCEXCL does not (a privileged one).
        failure = errno == EWOULDBLOCK ? EBUSY : errno;
    } else if (ioctl(fd, TIOCEXCL) != 0) {
        failure = errno;
    }
    if (error != nullptr) *error = failure;
    if (failure == 0) return std::unique_ptr<PosixSerialDevice>(new PosixSerialDevice(fd, path));
    if (fd >= 0) ::close(fd);
    return nullptr;
}

PosixSerialDevice::~PosixSerialDevice() {
    // The exclusive flag outlives this descriptor on the terminal; cleared, a later
    // unprivileged open of the same device works. An abandoned line cleared it already, and
    // the flag may be another opener's by now.
    if (!abandoned_) ioctl(fd_, TIOCNXCL);
    ::close(fd_);
}

void PosixSerialDevice::abandon() {
    if (abandoned_) return;
    ioctl(fd_, TIOCNXCL);
    flock(fd_, LOCK_UN);
    abandoned_ = true;
    begin_ = end_ = 0;
}

bool PosixSerialDevice::configure() {
    if (!usable()) return false;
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
    return tcgetattr(fd_, &applied) == 0 && IsRawLine(applied);
}

std::optional<long> PosixSerialDevice::reportedRate() {
    if (!usable()) return std::nullopt;
    if (const std::optional<long> exact = ExactRateOf(fd_)) return exact;
    termios line{};
    if (tcgetattr(fd_, &line) != 0) return std::nullopt;
    return BaudOf(cfgetospeed(&line));
}

bool PosixSerialDevice::setTimeouts(const Timeouts& timeouts) {
    if (!usable()) return false;
    timeouts_ = timeouts;
    return true;
}

// The kernel sizes its own queues; the recommendation has nothing to act on.
bool PosixSerialDevice::setQueueSizes(int bytes) {
    return usable() && bytes >= 0;
}

bool PosixSerialDevice::write(std::string_view bytes) {
    if (!usable()) return false;
    if (refusesWrites()) {
        lastError_ = ETIMEDOUT;
        return false;
    }
    const FlagWhile writing(writing_);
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
        if (waitForRoom(*deadline) != Room::Ready) return false;
    }
    return true;
}

// A write while another one waits (from a handler run in its wait), or on a stalled line that
// has no room yet. A stalled line with room again takes writes as before.
bool PosixSerialDevice::refusesWrites() {
    if (writing_) return true;
    if (stalled_ && !hasRoom()) return true;
    stalled_ = false;
    return false;
}

// Waits for room on the line up to the deadline, in slices with events let run before each.
// A write that waits it out stalls the line.
PosixSerialDevice::Room PosixSerialDevice::waitForRoom(Clock::time_point deadline) {
    for (;;) {
        letEventsRun();
        if (!usable()) return Room::Failed;
        const int left = MillisUntil(deadline);
        pollfd ready{.fd = fd_, .events = POLLOUT, .revents = 0};
        const int result = ::poll(&ready, 1, std::min(left, kLineWaitSliceMillis));
        if (result < 0 && errno == EINTR) continue;
        if (result < 0) {
            lastError_ = errno;
            return Room::Failed;
        }
        if (result > 0 && HungUp(ready)) {
            markVanished();
            return Room::Failed;
        }
        if (result > 0) return Room::Ready;
        if (left == 0) {
            lastError_ = ETIMEDOUT;  // the write timeout ran out
            stalled_ = true;
            return Room::TimedOut;
        }
    }
}

void PosixSerialDevice::letEventsRun() {
    LetEventsRunWhileWaiting();
    eventsRan_ = Clock::now();
}

// Whether the line has room now, without waiting.
bool PosixSerialDevice::hasRoom() {
    pollfd ready{.fd = fd_, .events = POLLOUT, .revents = 0};
    return ::poll(&ready, 1, 0) > 0 && !HungUp(ready);
}

int PosixSerialDevice::readByte() {
    if (!usable()) return -1;
    if (buffered() == 0 && !fillBuffer()) return -1;
    return buffer_[begin_++];
}

// Waits up to the one-byte read timeout for input and takes all that has arrived. An answer
// follows its request within microseconds, so each step counts here:
// - no read is tried before the wait, as the answer to a request that just went out is not
//   there yet;
// - the wait first spins on the line's input count, for as long as the spin budget allows
//   (see spin_budget.h), then sleeps in poll() in slices up to the deadline, with a read after
//   each;
// - the spin looks with FIONREAD, not with read() or poll(): those two wait for the kernel's
//   pending work on the line's input, so a thread spinning on them keeps waiting on the very
//   work that brings the answer.
//
// With nothing left to read, the answer is still on its way: events run first (at most once
// per kEventGapBeforeRead, so that a stream of numbers keeps the speed of the line), and what
// a handler asked for just before (a repaint) is done within that gap at any rate.
bool PosixSerialDevice::fillBuffer() {
    begin_ = end_ = 0;
    Clock::time_point start = Clock::now();
    const unsigned purges = purges_;
    if (start - eventsRan_ >= kEventGapBeforeRead) {
        letEventsRun();
        if (!usable() || purges_ != purges) return false;
        if (buffered() > 0) return true;
        start = eventsRan_;
    }
    const Clock::time_point deadline =
        start + std::chrono::milliseconds(ReadLimitMillis(timeouts_, 1));
    const SpinBudget::Duration spin = spinBudget_.nextSpin(start - lastReadStart_);
    lastReadStart_ = start;
    if (spin == SpinBudget::Duration::zero()) return waitUntil(deadline, purges) == Taken::Bytes;
    return spinThenWait(start, deadline, spin, purges);
}

// The wait with a spin first; what the spin saw goes back to the budget.
bool PosixSerialDevice::spinThenWait(Clock::time_point start, Clock::time_point deadline,
                                     SpinBudget::Duration spin, unsigned purges) {
    const Looked looked = lookForInput(std::min(start + spin, deadline));
    if (looked == Looked::Input) {
        spinBudget_.caughtAfter(Clock::now() - start);
        const Taken taken = takeAvailable();
        if (taken != Taken::Nothing) return taken == Taken::Bytes;
    }
    if (looked == Looked::Preempted) spinBudget_.preempted();
    const Taken taken = waitUntil(deadline, purges);
    if (looked == Looked::RanOut) {
        spinBudget_.cameAfter(taken == Taken::Bytes ? Clock::now() - start
                                                    : SpinBudget::Duration::max());
    }
    return taken == Taken::Bytes;
}

// Looks at the count of bytes waiting until some are there or `end` has passed.
PosixSerialDevice::Looked PosixSerialDevice::lookForInput(Clock::time_point end) {
    Clock::time_point previous = Clock::now();
    for (int look = 0; look < kMostLooks; ++look) {
        int queued = 0;
        // A line that went away is told by the poll() after the spin.
        if (ioctl(fd_, FIONREAD, &queued) != 0) return Looked::Unusable;
        if (queued > 0) return Looked::Input;
        const Clock::time_point now = Clock::now();
        if (now - previous > kPreemptedGap) return Looked::Preempted;
        if (now >= end) return Looked::RanOut;
        previous = now;
        RelaxProcessor();
    }
    return Looked::RanOut;
}

// poll() in slices until the deadline, a read after each and events let run before each. A
// read in a handler run in between may have taken what came, or left bytes in the buffer; a
// purge in one (the line's pending input dropped, as the lab panel's menu item does) ends the
// wait with nothing, as what it waited for went with it.
PosixSerialDevice::Taken PosixSerialDevice::waitUntil(Clock::time_point deadline, unsigned purges) {
    for (;;) {
        letEventsRun();
        if (!usable()) return Taken::Failed;
        if (purges_ != purges) return Taken::Nothing;
        if (buffered() > 0) return Taken::Bytes;
        const int left = MillisUntil(deadline);
        const int slice = std::min({left, kPollSliceMillis, kLineWaitSliceMillis});
        if (const std::optional<Taken> taken = pollSlice(slice)) return *taken;
        if (left == 0) return Taken::Nothing;
    }
}

// One poll() of at most `millis` and a read after it: what it took, or none when nothing came
// and the line is still there.
std::optional<PosixSerialDevice::Taken> PosixSerialDevice::pollSlice(int millis) {
    pollfd ready{.fd = fd_, .events = POLLIN, .revents = 0};
    const int result = ::poll(&ready, 1, millis);
    if (result < 0 && errno != EINTR) return Taken::Failed;
    const Taken taken = takeAvailable();
    if (taken != Taken::Nothing) return taken;
    // A terminal that hung up reports it here, whatever its read gave.
    if (result > 0 && HungUp(ready)) {
        markVanished();
        return Taken::Failed;
    }
    return std::nullopt;
}

// One read that never blocks. Nothing there shows as EAGAIN, or as 0 when someone set the
// line to VMIN 0 (a hang-up gives 0 too; poll() tells the two apart).
PosixSerialDevice::Taken PosixSerialDevice::takeAvailable() {
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got > 0) {
        begin_ = 0;
        end_ = static_cast<std::size_t>(got);
        return Taken::Bytes;
    }
    if (got == 0 || errno == EAGAIN || errno == EINTR) return Taken::Nothing;
    noteFailure(errno);
    return Taken::Failed;
}

// From a handler run while a write waits, what waits to be sent stays: the waiting write's
// bytes follow it.
void PosixSerialDevice::purge() {
    if (!usable()) return;
    if (!writing_) tcflush(fd_, TCOFLUSH);
    ++purges_;
    tcflush(fd_, TCIFLUSH);
    begin_ = end_ = 0;
}

unsigned PosixSerialDevice::bytesWaiting() {
    if (!usable()) return 0;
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
    if (!usable()) return false;
    if (ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line) == 0) return true;
    noteFailure(errno);
    return false;
}

// A hang-up or an error shows in poll() at once; a node removed with its device (a USB
// adapter's tty, a by-id link) shows in stat().
void PosixSerialDevice::checkPresence() {
    if (!usable()) return;
    pollfd ready{.fd = fd_, .events = POLLIN, .revents = 0};
    if (::poll(&ready, 1, 0) > 0 && HungUp(ready)) {
        markVanished();
        return;
    }
    struct stat node {};
    if (::stat(path_.c_str(), &node) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        noteFailure(ENODEV);
    }
}

void PosixSerialDevice::noteFailure(int error) {
    lastError_ = error;
    if (MeansVanished(error)) markVanished();
}

void PosixSerialDevice::markVanished() {
    if (!vanished_ && !MeansVanished(lastError_)) lastError_ = EIO;
    vanished_ = true;
    begin_ = end_ = 0;
}

std::unique_ptr<SerialDevice> OpenSystemSerialDevice(const std::string& name,
                                                     const std::string& path, PortFailure& report) {
    report = PortFailure{.port = PortWithPath(name, path), .error = 0, .words = {}};
    std::unique_ptr<SerialDevice> device = PosixSerialDevice::open(path, &report.error);
    // Who may open the port is the node's group's to say: the failure names it.
    if (!device && report.error == EACCES) report.group = GroupOwningNode(path);
    return device;
}

}  // namespace serial
