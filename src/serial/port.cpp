// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/port.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "serial/device_opening.h"
#include "serial/line_rate.h"
#include "serial/name_identity.h"
#include "serial/port_name_mapping.h"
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
    int callsRunning = 0;  // calls into a device, nested where a handler ran in a wait
    std::vector<std::unique_ptr<SerialDevice>> letGo;  // let go while a call on it ran
};

HeldPort& Held() {
    static HeldPort held;
    return held;
}

SerialDevice* Device() {
    return Held().device.get();
}

// Marks a call into a device for as long as it runs. A handler that runs while the call waits
// (the device lets events run) may close or reopen the port, or find the line gone: the
// device let go meanwhile lives on until the outermost call has returned.
class DeviceCall {
  public:
    DeviceCall() { ++Held().callsRunning; }
    ~DeviceCall() {
        HeldPort& held = Held();
        if (--held.callsRunning == 0) held.letGo.clear();
    }
    DeviceCall(const DeviceCall&) = delete;
    DeviceCall& operator=(const DeviceCall&) = delete;
};

// Lets the held device go: at once, or, while a call into it runs, once that call returns,
// its wait ended at once.
void ReleaseDevice(HeldPort& held) {
    if (!held.device) return;
    if (held.callsRunning > 0) {
        held.device->abandon();
        held.letGo.push_back(std::move(held.device));
    }
    held.device.reset();
}

// A text goes out up to, not including, its first NUL, as the board's texts never hold one.
std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

constexpr messages::Pattern kRefusesSettings =
    KESTRUM_MESSAGE("serial", "does not take the line settings (1,000,000 baud, 8N1, raw)");
constexpr messages::Pattern kRunsAtOtherRate =
    KESTRUM_MESSAGE("serial", "runs at %1 baud, not at 1,000,000");
constexpr messages::Pattern kWentAway = KESTRUM_MESSAGE("serial", "the device went away");
constexpr messages::Pattern kWentAwayBecause =
    KESTRUM_MESSAGE("serial", "the device went away (%1)");
constexpr messages::Pattern kWaitingForIt =
    KESTRUM_MESSAGE("serial", "%1; waiting for it to come back");
constexpr messages::Pattern kStoppedTakingData = KESTRUM_MESSAGE("serial", "stopped taking data");

// Why an opened device was not taken: it refused the line settings or runs at a rate of
// its own (a driver that tells no rate is taken at its word).
messages::Message WhyNotApplied(bool configured, std::optional<long> rate) {
    if (configured && rate) return messages::Message(kRunsAtOtherRate, {std::to_string(*rate)});
    return messages::Message(kRefusesSettings);
}

// What stands under the device name now; nothing for a name that names no path of the
// system, as the virtual board's does not: it is never waited for.
NameIdentity IdentityOfName(const std::string& name) {
    const std::optional<std::string> path = DevicePathOf(name);
    return path ? IdentityAt(*path) : NameIdentity{};
}

// Keeps why the held port failed, for LastPortFailure.
void NoteFailure(HeldPort& held, int error, messages::Message words) {
    PortFailure failure;
    failure.port = held.port;
    failure.error = error;
    failure.words = std::move(words);
    held.failure.emplace(std::move(failure));
}

// Why a lost port is lost, with the system's reason where it gave one.
messages::Message LostWords(int error) {
    if (error == 0) return messages::Message(kWaitingForIt, {messages::Message(kWentAway)});
    PortFailure reason;
    reason.error = error;
    return messages::Message(kWaitingForIt,
                             {messages::Message(kWentAwayBecause, {PortFailureMessage(reason)})});
}

// A device that went away is let go at once: its descriptor closed, so that the kernel can
// give the board its old name back when it returns.
void LetGoIfVanished() {
    HeldPort& held = Held();
    if (!held.device || !held.device->vanished()) return;
    NoteFailure(held, 0, LostWords(held.device->lastError()));
    ReleaseDevice(held);
    held.state = PortState::Lost;
}

// A write that did not go out: the line's own reason where it has one.
void NoteWrite(SerialDevice& device, bool written) {
    if (!written) NoteFailure(Held(), device.lastError(), messages::Message(kStoppedTakingData));
}

// Runs `call` on the held device, then `note` with its result, and lets go of a device that
// vanished in it; `none` without a device. A call in whose wait a handler let the device go
// (closed or reopened the port) gives `none`, and nothing is noted of it.
template <typename Result, typename Call, typename Note>
Result OnDevice(Result none, Call&& call, Note&& note) {
    SerialDevice* device = Device();
    if (device == nullptr) return none;
    const DeviceCall running;
    const Result result = call(*device);
    if (Device() != device) return none;
    note(*device, result);
    LetGoIfVanished();
    return result;
}

template <typename Result, typename Call>
Result OnDevice(Result none, Call&& call) {
    return OnDevice(none, std::forward<Call>(call), [](SerialDevice&, const Result&) {});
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
    return OnDevice(
        false, [c](SerialDevice& device) { return device.setTimeouts(TimeoutsFromConstant(c)); });
}

bool PortSetQueueSizes(int n) {
    return OnDevice(false, [n](SerialDevice& device) { return device.setQueueSizes(n); });
}

bool PortWriteByte(int b) {
    const char byte = static_cast<char>(static_cast<unsigned char>(b & 0xFF));
    return OnDevice(
        false, [&byte](SerialDevice& device) { return device.write(std::string_view(&byte, 1)); },
        NoteWrite);
}

int PortReadByte() {
    return OnDevice(-1, [](SerialDevice& device) { return device.readByte(); });
}

bool PortWriteText(std::string_view text) {
    if (Device() == nullptr) return false;
    const std::string_view bytes = UpToNul(text);
    return bytes.empty() ||
           OnDevice(
               false, [bytes](SerialDevice& device) { return device.write(bytes); }, NoteWrite);
}

void PortPurge() {
    OnDevice(true, [](SerialDevice& device) {
        device.purge();
        return true;
    });
}

unsigned PortBytesWaiting() {
    return OnDevice(0U, [](SerialDevice& device) { return device.bytesWaiting(); });
}

bool PortSetDtr(bool on) {
    return OnDevice(false, [on](SerialDevice& device) { return device.setDtr(on); });
}

bool PortSetRts(bool on) {
    return OnDevice(false, [on](SerialDevice& device) { return device.setRts(on); });
}

PortState CurrentPortState() {
    return Held().state;
}

void PortCheckPresence() {
    OnDevice(true, [](SerialDevice& device) {
        device.checkPresence();
        return true;
    });
}

bool LostPortIsBack() {
    const HeldPort& held = Held();
    if (held.state != PortState::Lost) return false;
    const std::optional<std::string> path = DevicePathOf(held.name);
    return path && DeviceStandsAnewAt(held.opened, *path);
}

std::optional<PortFailure> LastPortFailure() {
    return Held().failure;
}

void NotePortTrouble(messages::Message words) {
    HeldPort& held = Held();
    if (held.device) NoteFailure(held, 0, std::move(words));
}

void PortClose() {
    HeldPort& held = Held();
    ReleaseDevice(held);
    held.state = PortState::NoPort;
    held.name.clear();
    held.opened = {};
    held.port.clear();
    held.failure.reset();
}

}  // namespace serial
