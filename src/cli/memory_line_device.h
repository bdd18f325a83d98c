// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The port's device for the virtual board on a line in memory (Windows, which has no
// pseudo-terminals): the host's end of the board's line, read and written as a serial line
// is, with the same one-byte read time-out. It has no modem lines, as a pseudo-terminal has
// none; once the board hangs up it has vanished.

#include <array>
#include <cstddef>
#include <memory>

#include "board/memory_line.h"
#include "serial/serial_device.h"

namespace cli {

class MemoryLineDevice final : public serial::SerialDevice {
  public:
    // nullptr when the line is held by another port already or the board hung up.
    static std::unique_ptr<MemoryLineDevice> open(std::shared_ptr<board::MemoryLine> line);
    ~MemoryLineDevice() override;
    MemoryLineDevice(const MemoryLineDevice&) = delete;
    MemoryLineDevice& operator=(const MemoryLineDevice&) = delete;

    bool configure() override { return !vanished(); }
    bool setTimeouts(const serial::Timeouts& timeouts) override;
    bool setQueueSizes(int bytes) override { return !vanished() && bytes >= 0; }
    bool write(std::string_view bytes) override;
    int readByte() override;
    void purge() override;
    unsigned bytesWaiting() override;
    bool setDtr(bool on) override { return setModemLine(on); }
    bool setRts(bool on) override { return setModemLine(on); }
    int lastError() const override { return lastError_; }
    bool vanished() const override;

  private:
    explicit MemoryLineDevice(std::shared_ptr<board::MemoryLine> line) : line_(std::move(line)) {}
    bool setModemLine(bool on);
    std::size_t buffered() const { return end_ - begin_; }

    std::shared_ptr<board::MemoryLine> line_;
    serial::Timeouts timeouts_;
    mutable int lastError_ = 0;
    std::array<char, 4096> buffer_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

}  // namespace cli
