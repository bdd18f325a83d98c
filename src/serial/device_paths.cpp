// SPDX-License-Identifier: GPL-3.0-or-later
// Port names on Linux: COMn counts the machine's serial ports, a path is taken as it is, any
// other name is an entry of /dev.
#include "serial/port_names.h"

#include "serial/port_name_parts.h"
#include "serial/system_ports.h"

namespace serial {
namespace {

// Maps a port name to a path by trying its forms in turn: a COM number indexes the list of serial
// ports, the virtual board's name has its own path, an absolute path passes unchanged, and the
// rest must be a plain entry of /dev. ComPortMapping numbers the same list the same way, so both
// agree as long as the list does.
constexpr std::string_view kDeviceFolder = "/dev/";

std::optional<std::string> ComPortPath(std::size_t number,
                                       const std::filesystem::path& sysClassTty) {
    const std::vector<std::string> ports = SystemSerialPorts(sysClassTty);
    // Numbers count from 1: with two ports, COM2 gives ports[1], while COM0 and COM3 give none.
    if (number == 0 || number > ports.size()) return std::nullopt;
    return ports[number - 1];
}

// A name under /dev/ must stay a plain entry of /dev.
bool IsPlainDeviceEntry(std::string_view name) {
    // Refuses two dots anywhere, so "a..b" fails as well as "..".
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> DevicePathOf(std::string_view name) {
    return DevicePathOf(name, kSysClassTty);
}

std::optional<std::string> DevicePathOf(std::string_view name,
                                        const std::filesystem::path& sysClassTty) {
    // This comes first because front() below needs a non-empty name, and a NUL would cut the path
    // short in a C call.
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    if (const auto number = ComNumberOf(name)) return ComPortPath(*number, sysClassTty);
    if (name == kVirtualBoardName) return VirtualBoardPath();
    if (name.front() == '/') return std::string(name);
    if (!IsPlainDeviceEntry(name)) return std::nullopt;
    return std::string(kDeviceFolder) + std::string(name);
}

bool DeviceStandsAt(const std::string& path) {
    std::error_code error;
    // The overload with an error code does not throw on a failed lookup, which counts as nothing
    // there.
    return std::filesystem::exists(path, error);
}

std::string WhyNoSystemDevicePath(std::string_view name) {
    if (ComNumberOf(name)) return "no such serial port on this machine (kestrum-ports lists them)";
    return "not a device: type a name under /dev (ttyUSB0) or a path (/dev/ttyUSB0)";
}

std::vector<ComPort> ComPortMapping(const std::filesystem::path& sysClassTty) {
    std::vector<ComPort> mapping;
    const std::vector<std::string> ports = SystemSerialPorts(sysClassTty);
    for (std::size_t i = 0; i < ports.size(); ++i) {
        mapping.push_back(ComPort{std::string(kComPrefix) + std::to_string(i + 1), ports[i]});
    }
    return mapping;
}

}  // namespace serial
