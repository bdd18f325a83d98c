// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/port_names.h"
#include "serial/serial_device.h"
#include "serial/win32_serial_device.h"

namespace serial {

// Opens a port by name on Windows: the virtual board is answered before any path lookup, a name
// without a path gives null with words, and `report` is reset before the open because that writes
// into report.error.
std::unique_ptr<SerialDevice> OpenSystemDevice(const std::string& name, PortFailure& report) {
    if (name == kVirtualBoardName) {
        report = PortFailure{.port = name, .error = 0, .words = WhyNoDevicePath(name)};
        return MakeVirtualBoardDevice();
    }
    const std::optional<std::string> path = DevicePathOf(name);
    if (!path) {
        report = PortFailure{.port = name, .error = 0, .words = WhyNoDevicePath(name)};
        return nullptr;
    }
    report = PortFailure{.port = name, .error = 0, .words = {}};
    return Win32SerialDevice::open(*path, &report.error);
}

}  // namespace serial
