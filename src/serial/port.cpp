// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/port.h"

#include <memory>
#include <string>
#include <utility>

#include "serial/line_rate.h"
#include "serial/name_identity.h"
#include "serial/port_names.h"
#include "serial/serial_device.h"

namespace serial {
namespace {

constexpr int kOpenTimeoutConstant = 300;

struct HeldPort {
    std::unique_ptr<SerialDevice> device;
    PortState state = PortState::NoPort;
    std::string name;     // the device name of the settings text, watched while lost
    NameIdentity opened;  // what stood under the name when it was opened
    std::string port;     // as the user named it, for failure reports
    std::optional<PortFailure> failure;
};

HeldPort& Held() {
    static HeldPort held;
    return held;
}

SerialDevice* Device() {
    return Held().device.get();
}

// A text goes out up to, not including, its first NUL, as the board's texts never hold one.
std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// Why an opened device was not taken: it refused the line settings or runs at a rate of
// its own.
std::string WhyNotApplied(bool configured, std::optional<long> rate) {
    if (!configured) return "does not take the line settings (1,000,000 baud, 8N1, raw)";
    if (rate) return "runs at " + std::to_string(*rate) + " baud, not at 1,000,000";
    return "does not run at 1,000,000 baud";
}

// What stands under the device name now; nothing for a name that names no path, nor for the
// virtual board, which is never waited for (and whose path would start it).
NameIdentity IdentityOfName(const std::string& name) {
    if (name == kVirtualBoardName) return {};
    const std::optional<std::string> path = DevicePathOf(name);
    return path ? IdentityAt(*path) : NameIdentity{};
}

// Keeps why the held port failed, for LastPortFailure.
void NoteFailure(HeldPort& held, int error, std::string words) {
    PortFailure failure;
    failure.port = held.port;
    failure.error = error;
    failure.words = std::move(words);
    held.failure.emplace(std::move(failure));
}

// Why a lost port is lost, with the system's reason where it gave one.
std::string LostWords(int error) {
    std::string words = "the device went away";
    if (error != 0) {
        PortFailure reason;
        reason.error = error;
        words += " (" + PortFailureText(reason) + ")";
    }
    return words + "; waiting for it to come back";
}

// A device that went away is let go at once: its descriptor closed, so that the kernel can
// give the board its old name back when it returns.
void LetGoIfVanished() {
    HeldPort& held = Held();
    if (!held.device || !held.device->vanished()) return;
    NoteFailure(held, 0, LostWords(held.device->lastError()));
    held.device.reset();
    held.state = PortState::Lost;
}

// A write that did not go out: the line's own reason where it has one.
bool NoteWrite(bool written) {
    HeldPort& held = Held();
    if (!written && held.device) {
        NoteFailure(held, held.device->lastError(), "stopped taking data");
    }
    LetGoIfVanished();
    return written;
}

// The result of a call on the line, after a device that vanished in it was let go.
template <typename Result>
Result Noted(Result result) {
    LetGoIfVanished();
    return result;
}

}  // namespace

int PortOpen(std::string_view settings) {
    PortClose();
    HeldPort& held = Held();
    PortFailure report;
    held.name = DeviceNameOf(settings);
    held.opened = IdentityOfName(held.name);
    held.device = OpenDevice(held.name, report);
    held.state = held.device ? PortState::Open : PortState::Failed;
    held.port = report.port;
    bool applied = false;
    if (held.device) {
        // A driver may take the request and keep running at a rate of its own.
        const bool configured = held.device->configure();
        const std::optional<long> rate =
            configured ? held.device->reportedRate() : std::optional<long>();
        applied = configured && RateFitsLine(rate);
        if (!applied)
            report = PortFailure{
                .port = held.port, .error = 0, .words = WhyNotApplied(configured, rate)};
        held.device->setDtr(false);
        held.device->setRts(false);
    }
    if (!applied) held.failure = report;
    PortSetTimeouts(kOpenTimeoutConstant);
    return applied ? 1 : 0;
}

bool PortSetTimeouts(int c) {
    SerialDevice* device = Device();
    return device != nullptr && Noted(device->setTimeouts(TimeoutsFromConstant(c)));
}

bool PortSetQueueSizes(int n) {
    SerialDevice* device = Device();
    return device != nullptr && Noted(device->setQueueSizes(n));
}

bool PortWriteByte(int b) {
    SerialDevice* device = Device();
    const char byte = static_cast<char>(static_cast<unsigned char>(b & 0xFF));
    return device != nullptr && NoteWrite(device->write(std::string_view(&byte, 1)));
}

int PortReadByte() {
    SerialDevice* device = Device();
    return device != nullptr ? Noted(device->readByte()) : -1;
}

bool PortWriteText(std::string_view text) {
    SerialDevice* device = Device();
    if (device == nullptr) return false;
    const std::string_view bytes = UpToNul(text);
    return bytes.empty() || NoteWrite(device->write(bytes));
}

void PortPurge() {
    if (SerialDevice* device = Device()) {
        device->purge();
        LetGoIfVanished();
    }
}

unsigned PortBytesWaiting() {
    SerialDevice* device = Device();
    return device != nullptr ? Noted(device->bytesWaiting()) : 0U;
}

bool PortSetDtr(bool on) {
    SerialDevice* device = Device();
    return device != nullptr && Noted(device->setDtr(on));
}

bool PortSetRts(bool on) {
    SerialDevice* device = Device();
    return device != nullptr && Noted(device->setRts(on));
}

PortState CurrentPortState() {
    return Held().state;
}

void PortCheckPresence() {
    if (SerialDevice* device = Device()) {
        device->checkPresence();
        LetGoIfVanished();
    }
}

bool LostPortIsBack() {
    const HeldPort& held = Held();
    if (held.state != PortState::Lost || held.name == kVirtualBoardName) return false;
    const std::optional<std::string> path = DevicePathOf(held.name);
    return path && DeviceStandsAnewAt(held.opened, *path);
}

std::optional<PortFailure> LastPortFailure() {
    return Held().failure;
}

void NotePortTrouble(std::string words) {
    HeldPort& held = Held();
    if (held.device) NoteFailure(held, 0, std::move(words));
}

void PortClose() {
    HeldPort& held = Held();
    held.device.reset();
    held.state = PortState::NoPort;
    held.name.clear();
    held.opened = {};
    held.port.clear();
    held.failure.reset();
}

}  // namespace serial
