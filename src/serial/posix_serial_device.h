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

  private:
    using Clock = std::chrono::steady_clock;
    enum class Taken { Bytes, Nothing, Failed };
    enum class Looked { Input, RanOut, Preempted, Unusable };

    PosixSerialDevice(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    bool fillBuffer();
    bool spinThenWait(Clock::time_point start, Clock::time_point deadline,
                      SpinBudget::Duration spin);
    Looked lookForInput(Clock::time_point end);
    Taken waitUntil(Clock::time_point deadline);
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
    bool vanished_ = false;
    int lastError_ = 0;
    std::array<unsigned char, 4096> buffer_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

}  // namespace serial
