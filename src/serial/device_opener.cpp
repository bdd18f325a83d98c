#include <utility>

#include "serial/port_names.h"
#include "serial/posix_serial_device.h"
#include "serial/serial_device.h"

namespace serial {
namespace {

DeviceOpener& Opener() {
    static DeviceOpener opener;
    return opener;
}

}  // namespace

void SetDeviceOpener(DeviceOpener opener) {
    Opener() = std::move(opener);
}

std::unique_ptr<SerialDevice> OpenDevice(const std::string& name) {
    const DeviceOpener& opener = Opener();
    return opener ? opener(name) : OpenSystemDevice(name);
}

std::unique_ptr<SerialDevice> OpenSystemDevice(const std::string& name) {
    const std::optional<std::string> path = DevicePathOf(name);
    if (!path) return nullptr;
    return PosixSerialDevice::open(*path);
}

}  // namespace serial
