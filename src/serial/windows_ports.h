// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The COM ports of a Windows machine: the registry's list of serial devices
// (HKLM\HARDWARE\DEVICEMAP\SERIALCOMM: each driver's device and the COM name it got), in COM
// number order, each with what the device manager knows of a USB device behind it (its
// maker, product, vendor and product id, serial number), where the system gives it.

#include <optional>
#include <string>
#include <vector>

#include "serial/system_ports.h"

namespace serial {

struct WindowsSerialPort {
    std::string comName;      // "COM3"
    std::string device;       // "\Device\USBSER000": the driver's device
    std::string description;  // as SystemSerialPort's: "Raspberry Pi Pico (USB 2e8a:000a)"
    std::optional<UsbIdentity> usb;
};

std::vector<WindowsSerialPort> WindowsSerialPorts();

// What a USB device's hardware id ("USB\VID_2E8A&PID_000A&MI_00") and instance id
// ("USB\VID_2E8A&PID_000A\E6616407E3456B2C") say of it; none for a device that is no USB one.
std::optional<UsbIdentity> UsbIdentityOfIds(const std::string& hardwareId,
                                            const std::string& instanceId);

}  // namespace serial
