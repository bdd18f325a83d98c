// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// From the port box's text to the device it names. The device name is what stands before the
// last colon of the settings text ("COM4:1000000,N,8,1" names COM4). On Linux:
//   COMn      the n-th serial port of the machine (system_ports.h gives the order);
//   /path     that path as it is (a device node, a /dev/serial/by-id link, a pseudo-terminal);
//   SIM       the virtual board in this process, no device of the system (device_opening.h
//             opens it through the installed port services);
//   other     that name under /dev/ ("ttyACM0" opens /dev/ttyACM0); a name holding "/" or
//             ".." is refused, so a typed name cannot reach outside /dev.
// On Windows (port_name_mapping_windows.cpp) COMn and "\\.\COMn" name that COM port, and any
// other plain name a device of the Win32 device namespace. Naming a port only maps it: it
// opens, starts or waits for nothing. What stands at a mapped path, and whether it stands
// there anew, is told here too (name_identity.h declares it).

#include <cctype>
#include <charconv>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/message.h"

namespace serial {

inline constexpr std::string_view kVirtualBoardName = "SIM";
inline constexpr std::string_view kComPrefix = "COM";

// What stands before the last colon; empty when the text has no colon.
inline std::string DeviceNameOf(std::string_view settings) {
    const std::size_t colon = settings.rfind(':');
    if (colon == std::string_view::npos) return {};
    return std::string(settings.substr(0, colon));
}

// n of "COMn" (any case), or nothing when the name is not of that form.
inline std::optional<std::size_t> ComNumberOf(std::string_view name) {
    if (name.size() <= kComPrefix.size()) return std::nullopt;
    for (std::size_t i = 0; i < kComPrefix.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(name[i])) != kComPrefix[i]) return std::nullopt;
    }
    const std::string_view digits = name.substr(kComPrefix.size());
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

// The path of the system's device that `name` names, or nothing: no name, a COMn beyond the
// machine's ports, a name refused, or "SIM", which is no device of the system.
std::optional<std::string> DevicePathOf(std::string_view name);
// The same, with the machine's serial ports read from another sysfs tty folder (tests; Linux
// only).
std::optional<std::string> DevicePathOf(std::string_view name,
                                        const std::filesystem::path& sysClassTty);

// True when a device stands at `path` (one that DevicePathOf gave) now: its node exists, or
// on Windows the system knows the COM port or device of that name.
bool DeviceStandsAt(const std::string& path);

// Why a name that is neither empty nor SIM names no device, in the system's own words.
messages::Message WhyNoSystemDevicePath(std::string_view name);

struct ComPort {
    std::string name;  // "COM1"
    std::string path;  // "/dev/ttyUSB0"
};

// COM1, COM2, ... and the device each stands for, in that order, with the machine's serial
// ports read from the sysfs tty folder given (Linux only).
std::vector<ComPort> ComPortMapping(const std::filesystem::path& sysClassTty);

}  // namespace serial
