// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// From the port box's text to a device path. The device name is what stands before the
// last colon of the settings text ("COM4:1000000,N,8,1" names COM4). Then:
//   COMn      the n-th serial port of the machine (system_ports.h gives the order);
//   /path     that path as it is (a device node, a /dev/serial/by-id link, a pseudo-terminal);
//   SIM       the in-process virtual board, through the provider the application installs;
//   other     that name under /dev/ ("ttyACM0" opens /dev/ttyACM0); a name holding "/" or
//             ".." is refused, so a typed name cannot reach outside /dev.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/message.h"

namespace serial {

inline constexpr std::string_view kVirtualBoardName = "SIM";

// What stands before the last colon; empty when the text has no colon.
std::string DeviceNameOf(std::string_view settings);

// The path that `name` opens, or nothing when it names no device.
std::optional<std::string> DevicePathOf(std::string_view name);
// The same, with the machine's serial ports read from another sysfs tty folder (tests; Linux
// only).
std::optional<std::string> DevicePathOf(std::string_view name,
                                        const std::filesystem::path& sysClassTty);

// True when a device stands at `path` (one that DevicePathOf gave) now: its node exists, or
// on Windows the system knows the COM port or device of that name.
bool DeviceStandsAt(const std::string& path);

// Why `name` opens no device, when DevicePathOf gives none: no name at all, a COMn beyond
// the machine's ports, the virtual board not running, or a name that is no entry of /dev.
messages::Message WhyNoDevicePath(std::string_view name);

// The provider returns the pseudo-terminal path of the in-process virtual board, or an empty
// text while there is none. Without a provider "SIM" opens nothing.
void SetVirtualBoardProvider(std::function<std::string()> provider);

struct ComPort {
    std::string name;  // "COM1"
    std::string path;  // "/dev/ttyUSB0"
};

// COM1, COM2, ... and the device each stands for, in that order, with the machine's serial
// ports read from the sysfs tty folder given (Linux only).
std::vector<ComPort> ComPortMapping(const std::filesystem::path& sysClassTty);

}  // namespace serial
