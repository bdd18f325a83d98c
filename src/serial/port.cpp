#include "serial/port.h"

#include <memory>
#include <string>

#include "serial/line_rate.h"
#include "serial/port_names.h"
#include "serial/serial_device.h"

namespace serial {
namespace {

constexpr int kOpenTimeoutConstant = 300;

struct HeldPort {
    std::unique_ptr<SerialDevice> device;
    PortState state = PortState::NoPort;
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

}  // namespace

int PortOpen(std::string_view settings) {
    PortClose();
    HeldPort& held = Held();
    held.device = OpenDevice(DeviceNameOf(settings));
    held.state = held.device ? PortState::Open : PortState::Failed;
    bool applied = false;
    if (held.device) {
        // A driver may take the request and keep running at a rate of its own.
        applied = held.device->configure() && RateFitsLine(held.device->reportedRate());
        held.device->setDtr(false);
        held.device->setRts(false);
    }
    PortSetTimeouts(kOpenTimeoutConstant);
    return applied ? 1 : 0;
}

bool PortSetTimeouts(int c) {
    SerialDevice* device = Device();
    return device != nullptr && device->setTimeouts(TimeoutsFromConstant(c));
}

bool PortSetQueueSizes(int n) {
    SerialDevice* device = Device();
    return device != nullptr && device->setQueueSizes(n);
}

bool PortWriteByte(int b) {
    SerialDevice* device = Device();
    const char byte = static_cast<char>(static_cast<unsigned char>(b & 0xFF));
    return device != nullptr && device->write(std::string_view(&byte, 1));
}

int PortReadByte() {
    SerialDevice* device = Device();
    return device != nullptr ? device->readByte() : -1;
}

bool PortWriteText(std::string_view text) {
    SerialDevice* device = Device();
    if (device == nullptr) return false;
    const std::string_view bytes = UpToNul(text);
    return bytes.empty() || device->write(bytes);
}

void PortPurge() {
    if (SerialDevice* device = Device()) device->purge();
}

unsigned PortBytesWaiting() {
    SerialDevice* device = Device();
    return device != nullptr ? device->bytesWaiting() : 0U;
}

bool PortSetDtr(bool on) {
    SerialDevice* device = Device();
    return device != nullptr && device->setDtr(on);
}

bool PortSetRts(bool on) {
    SerialDevice* device = Device();
    return device != nullptr && device->setRts(on);
}

PortState CurrentPortState() {
    return Held().state;
}

void PortClose() {
    HeldPort& held = Held();
    held.device.reset();
    held.state = PortState::NoPort;
}

}  // namespace serial
