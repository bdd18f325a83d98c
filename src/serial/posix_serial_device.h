// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serial line on a POSIX terminal device (a USB or on-board UART, or a pseudo-terminal):
// raw 8N1 at 1,000,000 baud through termios, opened exclusively. The descriptor never blocks:
// a read spins briefly on the line's input count, then waits in poll(), and writes wait in
// poll(), all up to deadlines of their own, so the time-outs hold whatever another program sets
// on the shared line (VMIN, VTIME). After configure() the line reports the rate it really runs
// at. It reads whatever has arrived in one read() and serves bytes from its own buffer. When
// the device vanishes (unplugged, or the far end of a pseudo-terminal closed), every later call
// fails at once until the object is replaced.
//
// While a write waits for room or a read for an answer, pending events run as the wait begins
// and at least every kLineWaitSliceMillis (LetEventsRunWhileWaiting), and a read that finds
// nothing to read lets them run before it looks (at most once a millisecond), so any handler may
// call the line inside a wait. A write from one while a write waits fails at once (its bytes would
// land inside the waiting ones; the line is full anyway), and a purge from one keeps what
// waits to be sent; a read from one takes what has come, and the waiting read goes on with
// what comes after; a purge from one while a read waits ends that read with nothing. A write that
// waited out its time-out leaves the line stalled: later writes fail at once until poll() finds
// room on it again.

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "serial/serial_device.h"
#include "serial/spin_budget.h"

namespace serial {

class PosixSerialDevice final : public SerialDevice {
  public:
    // nullptr when the path is missing, no terminal, or held by another opener; then *error
    // (when given) holds why: the errno of the open, ENOTTY for no terminal, EBUSY for a
    // line another opener holds.
    static std::unique_ptr<PosixSerialDevice> open(const std::string& path, int* error = nullptr);
    ~PosixSerialDevice() override;
    PosixSerialDevice(const PosixSerialDevice&) = delete;
    PosixSerialDevice& operator=(const PosixSerialDevice&) = delete;

    bool configure() override;
    std::optional<long> reportedRate() override;
    bool setTimeouts(const Timeouts& timeouts) override;
    bool setQueueSizes(int bytes) override;
    bool write(std::string_view bytes) override;
    int readByte() override;
    void purge() override;
    unsigned bytesWaiting() override;
    bool setDtr(bool on) override;
    bool setRts(bool on) override;
    int lastError() const override { return lastError_; }
    bool vanished() const override { return vanished_; }
    void checkPresence() override;
    void abandon() override;

  private:
    using Clock = std::chrono::steady_clock;
    enum class Taken { Bytes, Nothing, Failed };
    enum class Looked { Input, RanOut, Preempted, Unusable };
    enum class Room { Ready, TimedOut, Failed };

    PosixSerialDevice(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    bool usable() const { return !vanished_ && !abandoned_; }
    bool refusesWrites();
    Room waitForRoom(Clock::time_point deadline);
    bool hasRoom();
    void letEventsRun();
    bool fillBuffer();
    bool spinThenWait(Clock::time_point start, Clock::time_point deadline,
                      SpinBudget::Duration spin, unsigned purges);
    Looked lookForInput(Clock::time_point end);
    Taken waitUntil(Clock::time_point deadline, unsigned purges);
    std::optional<Taken> pollSlice(int millis);
    Taken takeAvailable();
    bool setModemLine(int line, bool on);
    void noteFailure(int error);
    void markVanished();
    std::size_t buffered() const { return end_ - begin_; }

    int fd_;  // non-blocking
    std::string path_;
    Timeouts timeouts_;
    SpinBudget spinBudget_;
    Clock::time_point lastReadStart_{};
    Clock::time_point eventsRan_{};
    bool vanished_ = false;
    bool abandoned_ = false;
    bool writing_ = false;  // a write waits for room, letting events run
    bool stalled_ = false;  // the last write waited out its time-out
    unsigned purges_ = 0;   // purges so far, for a read waiting while one came
    int lastError_ = 0;
    std::array<unsigned char, 4096> buffer_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

}  // namespace serial
