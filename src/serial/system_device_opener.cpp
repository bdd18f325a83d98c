// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>

#include "serial/node_group.h"
#include "serial/port_names.h"
#include "serial/posix_serial_device.h"
#include "serial/serial_device.h"

namespace serial {

std::unique_ptr<SerialDevice> OpenSystemDevice(const std::string& name, PortFailure& report) {
    const std::optional<std::string> path = DevicePathOf(name);
    if (!path) {
        report = PortFailure{.port = name, .error = 0, .words = WhyNoDevicePath(name)};
        return nullptr;
    }
    report = PortFailure{.port = PortWithPath(name, *path), .error = 0, .words = {}};
    std::unique_ptr<SerialDevice> device = PosixSerialDevice::open(*path, &report.error);
    // Who may open the port is the node's group's to say: the failure names it.
    if (!device && report.error == EACCES) report.group = GroupOwningNode(*path);
    return device;
}

}  // namespace serial
