// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The machine's serial devices as the port lists show them (kestrum-ports, kestrum-cli
// ports): one line each, in four columns parted by tabs: the COMn name that opens it now,
// its device, the name that stays when it comes back, and what the device says it is.

#include <string>
#include <string_view>

#include "serial/stable_port_names.h"

namespace serial {

inline constexpr std::string_view kNoPortsFoundText = "no serial ports found";

// "Raspberry Pi Pico (USB 2e8a:000a), serial number E6616407E3456B2C": what the device is.
std::string WhatTheDeviceIs(const FoundSerialDevice& device);

// "COM1:\t/dev/ttyACM0\t/dev/serial/by-id/...\tRaspberry Pi Pico (...)", without a line end.
std::string PortListingLine(const FoundSerialDevice& device);

}  // namespace serial
