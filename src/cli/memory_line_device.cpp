// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/memory_line_device.h"

#include <cerrno>
#include <chrono>

namespace cli {

// Presents the host's end of an in-memory line as a serial device. Opening claims that end and the
// destructor releases it, so a device exists only while it holds the line. Reads take blocks into
// a buffer and hand them out byte by byte, which is why purging and counting must cover both the
// buffer and the line.
std::unique_ptr<MemoryLineDevice> MemoryLineDevice::open(std::shared_ptr<board::MemoryLine> line) {
    if (!line || !line->hostOpen()) return nullptr;
    return std::unique_ptr<MemoryLineDevice>(new MemoryLineDevice(std::move(line)));
}

MemoryLineDevice::~MemoryLineDevice() {
    line_->hostClose();
}

bool MemoryLineDevice::setTimeouts(const serial::Timeouts& timeouts) {
    if (vanished()) return false;
    timeouts_ = timeouts;
    return true;
}

bool MemoryLineDevice::write(std::string_view bytes) {
    return line_->hostWrite(bytes);
}

// Gives 0 to 255, or -1 when nothing arrived before the deadline. The cast to unsigned char keeps
// a 0xFF byte as 255, distinct from the -1 of a time-out.
int MemoryLineDevice::readByte() {
    if (buffered() == 0) {
        begin_ = end_ = 0;
        const auto deadline = board::MemoryLine::Clock::now() +
                              std::chrono::milliseconds(serial::ReadLimitMillis(timeouts_, 1));
        end_ = line_->hostRead(buffer_.data(), buffer_.size(), deadline);
        if (end_ == 0) return -1;
    }
    return static_cast<unsigned char>(buffer_[begin_++]);
}

void MemoryLineDevice::purge() {
    begin_ = end_ = 0;
    line_->hostPurge();
}

unsigned MemoryLineDevice::bytesWaiting() {
    return static_cast<unsigned>(buffered() + line_->hostWaiting());
}

// Although const, it records EIO in the mutable lastError_ when the line has hung up.
bool MemoryLineDevice::vanished() const {
    const bool gone = line_->hungUp();
    if (gone) lastError_ = EIO;
    return gone;
}

// No modem lines, as on a pseudo-terminal.
bool MemoryLineDevice::setModemLine(bool) {
    lastError_ = vanished() ? EIO : ENOTTY;
    return false;
}

}  // namespace cli
