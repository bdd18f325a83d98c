// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/found_ports.h"

#include <QCoreApplication>
#include <QString>
#include <string>

#include "serial/stable_port_names.h"

namespace app {
namespace {

// Lists the serial devices found under a root as entries for the port box, each a name with a
// colon and a tooltip. The tooltip is built from the description, a serial number line for USB
// devices only, and the device's path with its COM name. Nothing is kept between calls.
QString Tr(const char* text) {
    return QCoreApplication::translate("app::FoundPorts", text);
}

QString Text(const std::string& bytes) {
    return QString::fromStdString(bytes);
}

QString SerialNumberLine(const serial::FoundSerialDevice& device) {
    // Needs port.usb to be set; ToolTipOf tests that before it calls here.
    const std::string& serialNumber = device.port.usb->serialNumber;
    QString line =
        serialNumber.empty()
            ? Tr(QT_TRANSLATE_NOOP("app::FoundPorts", "No serial number"))
            : Tr(QT_TRANSLATE_NOOP("app::FoundPorts", "Serial number %1")).arg(Text(serialNumber));
    if (device.kind == serial::StableNameKind::ByPath) {
        // The line built so far fills %1, so a device without a number reads "No serial number:
        // named by its USB socket, ...".
        line = Tr(QT_TRANSLATE_NOOP("app::FoundPorts",
                                    "%1: named by its USB socket, as an identical one is "
                                    "plugged in"))
                   .arg(line);
    }
    return line;
}

// "Now /dev/ttyACM0, also COM1:"; the name alone where it is the device itself.
QString DeviceLine(const serial::FoundSerialDevice& device) {
    const QString com = Text(device.comName + ":");
    if (device.name == device.port.path)
        return Tr(QT_TRANSLATE_NOOP("app::FoundPorts", "%1, also %2"))
            .arg(Text(device.port.path), com);
    // Passing both values in one arg() call fills both places in a single pass, so a "%2" inside
    // the path stays as it is.
    return Tr(QT_TRANSLATE_NOOP("app::FoundPorts", "Now %1, also %2"))
        .arg(Text(device.port.path), com);
}

QString ToolTipOf(const serial::FoundSerialDevice& device) {
    QString tip = Text(device.port.description) + u'\n';
    if (device.port.usb) tip += SerialNumberLine(device) + u'\n';
    return tip + DeviceLine(device);
}

}  // namespace

std::vector<ui::FoundPort> FoundSerialPorts(const std::filesystem::path& root) {
    std::vector<ui::FoundPort> found;
    for (const serial::FoundSerialDevice& device : serial::FoundSerialDevices(root))
        found.push_back({Text(device.name + ":"), ToolTipOf(device)});
    return found;
}

}  // namespace app
