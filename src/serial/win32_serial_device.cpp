// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/win32_serial_device.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "serial/device_opening.h"
#include "serial/windows_text.h"

namespace serial {
namespace {

constexpr DWORD kLineBaudRate = 1'000'000;

HANDLE Handle(void* handle) {
    return static_cast<HANDLE>(handle);
}

}  // namespace

// What the system answers a call on an open port whose device has gone. A USB serial
// driver whose device was pulled out fails the calls on its handle with "not connected",
// "does not function", "does not recognise the command" or "access denied" (the handle no
// longer reaches a device), and aborts the call that waited; a removed device is "removed"
// or "no longer available"; wine fails a write on a terminal that hung up
// with "not ready". None of these comes from a port that merely is busy or slow: a busy port
// fails its open, never a call once open, and a slow one times out.
bool MeansDeviceLost(unsigned long error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_BAD_COMMAND:
        case ERROR_DEVICE_NOT_CONNECTED:
        case ERROR_DEVICE_REMOVED:
        case ERROR_DEV_NOT_EXIST:
        case ERROR_FILE_NOT_FOUND:
        case ERROR_GEN_FAILURE:
        case ERROR_INVALID_HANDLE:
        case ERROR_NOT_READY:
        case ERROR_OPERATION_ABORTED:
            return true;
        default:
            return false;
    }
}

namespace {

DCB EmptyLineState() {
    DCB line{};
    line.DCBlength = sizeof(DCB);
    return line;
}

// 1,000,000 baud, 8N1, raw bytes, no flow control of any kind, DTR and RTS off, no byte
// replaced or dropped, no abort on a line error.
void MakeRawLine(DCB& line) {
    line.BaudRate = kLineBaudRate;
    line.ByteSize = 8;
    line.Parity = NOPARITY;
    line.StopBits = ONESTOPBIT;
    line.fBinary = TRUE;
    line.fParity = FALSE;
    line.fOutxCtsFlow = FALSE;
    line.fOutxDsrFlow = FALSE;
    line.fDtrControl = DTR_CONTROL_DISABLE;
    line.fRtsControl = RTS_CONTROL_DISABLE;
    line.fDsrSensitivity = FALSE;
    line.fTXContinueOnXoff = FALSE;
    line.fOutX = FALSE;
    line.fInX = FALSE;
    line.fErrorChar = FALSE;
    line.fNull = FALSE;
    line.fAbortOnError = FALSE;
}

bool IsRawLine(const DCB& line) {
    return line.ByteSize == 8 && line.Parity == NOPARITY && line.StopBits == ONESTOPBIT &&
           !line.fOutxCtsFlow && !line.fOutxDsrFlow && !line.fOutX && !line.fInX && !line.fNull &&
           line.fRtsControl != RTS_CONTROL_HANDSHAKE && line.fDtrControl != DTR_CONTROL_HANDSHAKE;
}

DWORD ClampedMillis(long long millis) {
    return static_cast<DWORD>(std::clamp<long long>(millis, 0, MAXDWORD - 1));
}

}  // namespace

int ErrnoOfPortError(unsigned long error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:  // a COM port that another program holds
        case ERROR_SHARING_VIOLATION:
            return EBUSY;
        case ERROR_SEM_TIMEOUT:
            return ETIMEDOUT;
        case ERROR_NOT_SUPPORTED:
        case ERROR_INVALID_FUNCTION:
            return ENOTTY;
        default:
            return EIO;
    }
}

std::unique_ptr<Win32SerialDevice> Win32SerialDevice::open(const std::string& path, int* error) {
    const HANDLE handle = CreateFileW(WideOf(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    int failure = 0;
    if (handle == INVALID_HANDLE_VALUE) {
        failure = ErrnoOfPortError(GetLastError());
    } else if (DCB line = EmptyLineState(); !GetCommState(handle, &line)) {
        failure = ENOTTY;  // a file or another device, no serial port
        CloseHandle(handle);
    }
    if (error != nullptr) *error = failure;
    if (failure != 0) return nullptr;
    return std::unique_ptr<Win32SerialDevice>(new Win32SerialDevice(handle));
}

Win32SerialDevice::~Win32SerialDevice() {
    CloseHandle(Handle(handle_));
}

bool Win32SerialDevice::configure() {
    if (vanished_) return false;
    DCB line = EmptyLineState();
    if (!GetCommState(Handle(handle_), &line)) {
        noteFailure();
        return false;
    }
    MakeRawLine(line);
    if (!SetCommState(Handle(handle_), &line)) {
        noteFailure();
        return false;
    }
    DCB applied = EmptyLineState();
    return GetCommState(Handle(handle_), &applied) && IsRawLine(applied);
}

std::optional<long> Win32SerialDevice::reportedRate() {
    if (vanished_) return std::nullopt;
    DCB line = EmptyLineState();
    if (!GetCommState(Handle(handle_), &line) || line.BaudRate == 0) return std::nullopt;
    return static_cast<long>(line.BaudRate);
}

// The read time-out of the port is the one-byte read's: every read either takes bytes that
// are queued already, exactly as many as are there, or waits for a single byte.
bool Win32SerialDevice::setTimeouts(const Timeouts& timeouts) {
    if (vanished_) return false;
    COMMTIMEOUTS limits{};
    limits.ReadIntervalTimeout = 0;
    limits.ReadTotalTimeoutMultiplier = 0;
    limits.ReadTotalTimeoutConstant = ClampedMillis(ReadLimitMillis(timeouts, 1));
    limits.WriteTotalTimeoutMultiplier = ClampedMillis(timeouts.writeTotalMultiplierMs);
    limits.WriteTotalTimeoutConstant = ClampedMillis(timeouts.writeTotalConstantMs);
    if (!SetCommTimeouts(Handle(handle_), &limits)) {
        noteFailure();
        return false;
    }
    return true;
}

// The driver's queues: a recommendation it may take or leave.
bool Win32SerialDevice::setQueueSizes(int bytes) {
    if (vanished_ || bytes < 0) return false;
    SetupComm(Handle(handle_), static_cast<DWORD>(bytes), static_cast<DWORD>(bytes));
    return true;
}

bool Win32SerialDevice::write(std::string_view bytes) {
    if (vanished_) return false;
    if (stalled_ && !drained()) {
        lastError_ = ETIMEDOUT;  // the line still holds what the timed-out write left
        return false;
    }
    stalled_ = false;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - sent, INT_MAX));
        DWORD written = 0;
        if (!WriteFile(Handle(handle_), bytes.data() + sent, chunk, &written, nullptr)) {
            noteFailure();
            return false;
        }
        sent += written;
        if (written < chunk) {
            lastError_ = ETIMEDOUT;  // the write timeout ran out with bytes still to go
            stalled_ = true;
            return false;
        }
    }
    return true;
}

int Win32SerialDevice::readByte() {
    if (vanished_) return -1;
    if (buffered() == 0 && !fillBuffer()) return -1;
    return buffer_[begin_++];
}

// What is queued already, in one read of exactly that length (which returns at once);
// otherwise a read of one byte that waits for it up to the read time-out.
bool Win32SerialDevice::fillBuffer() {
    begin_ = end_ = 0;
    const std::optional<unsigned long> queued = queuedBytes();
    if (!queued) return false;
    return readInto(std::clamp<std::size_t>(*queued, 1, buffer_.size()));
}

bool Win32SerialDevice::readInto(std::size_t wanted) {
    DWORD got = 0;
    if (!ReadFile(Handle(handle_), buffer_.data(), static_cast<DWORD>(wanted), &got, nullptr)) {
        noteFailure();
        return false;
    }
    end_ = got;
    return got > 0;
}

std::optional<unsigned long> Win32SerialDevice::queuedBytes() {
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(Handle(handle_), &errors, &status)) {
        noteFailure();
        return std::nullopt;
    }
    return status.cbInQue;
}

// Whether the output queue is empty again, without waiting.
bool Win32SerialDevice::drained() {
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(Handle(handle_), &errors, &status)) {
        noteFailure();
        return false;
    }
    return status.cbOutQue == 0;
}

void Win32SerialDevice::purge() {
    if (vanished_) return;
    // The output queue, then the input queue; nothing waits in a call to be aborted.
    PurgeComm(Handle(handle_), PURGE_TXCLEAR);
    PurgeComm(Handle(handle_), PURGE_RXCLEAR);
    begin_ = end_ = 0;
}

unsigned Win32SerialDevice::bytesWaiting() {
    if (vanished_) return 0;
    const std::optional<unsigned long> queued = queuedBytes();
    return static_cast<unsigned>(buffered()) + static_cast<unsigned>(queued.value_or(0));
}

bool Win32SerialDevice::setDtr(bool on) {
    return escape(on ? SETDTR : CLRDTR);
}
bool Win32SerialDevice::setRts(bool on) {
    return escape(on ? SETRTS : CLRRTS);
}

bool Win32SerialDevice::escape(unsigned long function) {
    if (vanished_) return false;
    if (EscapeCommFunction(Handle(handle_), function)) return true;
    noteFailure();
    return false;
}

// An unplugged port fails the status call at once.
void Win32SerialDevice::checkPresence() {
    if (!vanished_) queuedBytes();
}

void Win32SerialDevice::noteFailure() {
    const DWORD error = GetLastError();
    lastError_ = ErrnoOfPortError(error);
    if (MeansDeviceLost(error)) {
        lastError_ = EIO;
        vanished_ = true;
        begin_ = end_ = 0;
    }
}

// A COM port is named as the user named it: its device name says nothing more.
std::unique_ptr<SerialDevice> OpenSystemSerialDevice(const std::string& name,
                                                     const std::string& path, PortFailure& report) {
    report = PortFailure{.port = name, .error = 0, .words = {}};
    return Win32SerialDevice::open(path, &report.error);
}

}  // namespace serial
