// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/found_ports.h"

#include <QString>
#include <string>

#include "serial/stable_port_names.h"

namespace app {
namespace {

// Reads port.usb without testing it, so call this only for a device whose port.usb is set;
// ToolTipOf makes that test.
std::string SerialNumberLine(const serial::FoundSerialDevice& device) {
    const std::string& serialNumber = device.port.usb->serialNumber;
    std::string line = serialNumber.empty() ? "No serial number" : "Serial number " + serialNumber;
    if (device.kind == serial::StableNameKind::ByPath)
        line += ": named by its USB socket, as an identical one is plugged in";
    return line;
}

// "Now /dev/ttyACM0, also COM1:"; the name alone where it is the device itself.
std::string DeviceLine(const serial::FoundSerialDevice& device) {
    const std::string also = ", also " + device.comName + ":";
    if (device.name == device.port.path) return device.port.path + also;
    return "Now " + device.port.path + also;
}

// Builds two or three lines: the description, the serial number line if there is USB data, and the
// device line, which ends the tip without a newline.
std::string ToolTipOf(const serial::FoundSerialDevice& device) {
    std::string tip = device.port.description + "\n";
    if (device.port.usb) tip += SerialNumberLine(device) + "\n";
    return tip + DeviceLine(device);
}

}  // namespace

// Keeps the order in which serial::FoundSerialDevices lists the devices; with none found, the
// result is empty.
std::vector<ui::FoundPort> FoundSerialPorts(const std::filesystem::path& root) {
    std::vector<ui::FoundPort> found;
    for (const serial::FoundSerialDevice& device : serial::FoundSerialDevices(root)) {
        // The name gets a closing colon here, as the COM name does in DeviceLine: "/dev/ttyACM0"
        // becomes "/dev/ttyACM0:".
        found.push_back(
            {QString::fromStdString(device.name + ":"), QString::fromStdString(ToolTipOf(device))});
    }
    return found;
}

}  // namespace app
