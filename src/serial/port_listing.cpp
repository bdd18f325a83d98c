// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/port_listing.h"

namespace serial {

// Builds one tab-separated line of the device listing, with the description in the last column
// extended by what tells USB devices apart.
std::string WhatTheDeviceIs(const FoundSerialDevice& device) {
    std::string text = device.port.description;
    // Has to come before the next line, which reads through port.usb.
    if (!device.port.usb) return text;
    const std::string& serialNumber = device.port.usb->serialNumber;
    text += serialNumber.empty() ? ", no serial number" : ", serial number " + serialNumber;
    if (device.kind == StableNameKind::ByPath)
        text += ", named by its USB socket (an identical one is plugged in)";
    return text;
}

std::string PortListingLine(const FoundSerialDevice& device) {
    return device.comName + ":\t" + device.port.path + "\t" + device.name + "\t" +
           WhatTheDeviceIs(device);
}

}  // namespace serial
