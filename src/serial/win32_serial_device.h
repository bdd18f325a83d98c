// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serial line on a Windows COM port: raw 8N1 at 1,000,000 baud through the port's device
// control block, no flow control, DTR and RTS off until the port service sets them, opened
// exclusively (Windows lets one program hold a COM port). Reads never rest on the driver's
// "return at once" time-out mode, which not every driver honours: what is queued is read in
// one call of exactly that length, and otherwise one byte is waited for up to the read
// time-out. Bytes are served from a buffer of its own. A port that went away (unplugged)
// fails every later call at once. A write that ran out of its time-out leaves the line
// stalled: later writes fail at once until the output queue is empty again. The calls wait
// inside the driver and let no events run meanwhile.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "serial/serial_device.h"

namespace serial {

class Win32SerialDevice final : public SerialDevice {
  public:
    // nullptr when the port cannot be opened; then *error (when given) holds why, as errno
    // tells it: ENOENT for no such port, EBUSY for a port another program holds.
    static std::unique_ptr<Win32SerialDevice> open(const std::string& path, int* error = nullptr);
    ~Win32SerialDevice() override;
    Win32SerialDevice(const Win32SerialDevice&) = delete;
    Win32SerialDevice& operator=(const Win32SerialDevice&) = delete;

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
    explicit Win32SerialDevice(void* handle) : handle_(handle) {}
    bool fillBuffer();
    bool readInto(std::size_t wanted);
    std::optional<unsigned long> queuedBytes();
    bool drained();
    bool escape(unsigned long function);
    void noteFailure();
    std::size_t buffered() const { return end_ - begin_; }

    void* handle_;
    bool vanished_ = false;
    bool stalled_ = false;  // the last write ran out of its time-out
    int lastError_ = 0;
    std::array<unsigned char, 4096> buffer_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

// The errno value that tells what a Windows error code says of a serial port.
int ErrnoOfPortError(unsigned long error);
// True for a Windows error code that a call on an open port gives once its device is gone.
bool MeansDeviceLost(unsigned long error);

}  // namespace serial
