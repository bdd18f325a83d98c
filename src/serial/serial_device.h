// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The device behind the one held port: a serial line that the port service configures,
// writes, reads byte by byte and drives DTR/RTS on. The real one is PosixSerialDevice (on
// Windows Win32SerialDevice); tests substitute their own through the port services' opener
// (port_services.h). Nothing here raises.

#include <optional>
#include <string_view>

namespace serial {

// The five timeouts of the line, in milliseconds. A read of n bytes gives up after
// n * readTotalMultiplierMs + readTotalConstantMs; a write of n bytes after
// n * writeTotalMultiplierMs + writeTotalConstantMs.
struct Timeouts {
    int readIntervalMs = 1;
    int readTotalMultiplierMs = 1;
    int readTotalConstantMs = 300;
    int writeTotalMultiplierMs = 10;
    int writeTotalConstantMs = 300;
};

// The timeouts the port service sets from its one constant c.
Timeouts TimeoutsFromConstant(int c);
// Milliseconds a read of `bytes` bytes or a write of `bytes` bytes may take at most.
long long ReadLimitMillis(const Timeouts& timeouts, long long bytes);
long long WriteLimitMillis(const Timeouts& timeouts, long long bytes);

class SerialDevice {
  public:
    virtual ~SerialDevice() = default;
    // 1,000,000 baud, 8 data bits, no parity, 1 stop bit, raw bytes, no flow control, the
    // lines left alone on close. True when the line took these settings.
    virtual bool configure() = 0;
    // The rate the line runs at as its driver reports it once configured, which is not always
    // the rate asked for; none when the line does not say.
    virtual std::optional<long> reportedRate() { return std::nullopt; }
    virtual bool setTimeouts(const Timeouts& timeouts) = 0;
    virtual bool setQueueSizes(int bytes) = 0;  // for the input and the output queue each
    // Writes all of `bytes` within the write timeout; false when not all went out. Once a
    // write has waited out its timeout, later ones fail at once, without a new wait, until
    // the line has drained (lastError() says ETIMEDOUT for each).
    virtual bool write(std::string_view bytes) = 0;
    // One byte 0 to 255 as soon as one is there, else -1 after the read timeout.
    virtual int readByte() = 0;
    // Drops what waits to be sent, then what was received and not yet read.
    virtual void purge() = 0;
    // Received bytes not yet read; 0 when the count cannot be had.
    virtual unsigned bytesWaiting() = 0;
    virtual bool setDtr(bool on) = 0;
    virtual bool setRts(bool on) = 0;
    // errno of the latest call that failed on the line (EIO once it vanished); 0 for none or
    // where the line cannot say.
    virtual int lastError() const { return 0; }
    // True once the device went away (unplugged, or the far end of a pseudo-terminal gone):
    // every call fails from then on.
    virtual bool vanished() const { return false; }
    // Looks, without waiting, whether the device is still there (a hang-up, an error, its
    // node gone), for a line that nobody reads or writes at the moment.
    virtual void checkPresence() {}
    // The port service let the device go while a call on it waited and let events run (a
    // handler closed or reopened the port): the waiting call ends at once, every later call
    // fails, and the device no longer keeps another opener off its line. The object lives on
    // until that call has returned.
    virtual void abandon() {}
};

}  // namespace serial
