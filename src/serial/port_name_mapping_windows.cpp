// SPDX-License-Identifier: GPL-3.0-or-later
// Port names on Windows, as its users write them: "COM3" (any case) and "\\.\COM12" open
// that COM port; any other plain name is a device of the Win32 device namespace ("CNCA0"
// opens \\.\CNCA0); SIM is the virtual board, no device of the system. A name holding a
// slash, a backslash or ".." anywhere but in the leading "\\.\" is refused, so a typed name
// cannot reach a file.
#include <windows.h>

#include "serial/name_identity.h"
#include "serial/port_name_mapping.h"

namespace serial {
namespace {

constexpr std::string_view kDeviceNamespace = "\\\\.\\";

bool IsPlainDeviceName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> DevicePathOf(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    if (name == kVirtualBoardName) return std::nullopt;
    if (name.starts_with(kDeviceNamespace)) name.remove_prefix(kDeviceNamespace.size());
    if (!IsPlainDeviceName(name)) return std::nullopt;
    if (ComNumberOf(name) == std::size_t{0}) return std::nullopt;
    return std::string(kDeviceNamespace) + std::string(name);
}

// A COM port or device is no file: the system's list of device names knows it while it is
// plugged in.
bool DeviceStandsAt(const std::string& path) {
    std::string_view name = path;
    if (name.starts_with(kDeviceNamespace)) name.remove_prefix(kDeviceNamespace.size());
    const std::string device(name);
    char target[1024];
    return QueryDosDeviceA(device.c_str(), target, sizeof target) != 0;
}

// A COM port has no identity of its own to compare: it is back when it stands again.
NameIdentity IdentityAt(const std::string&) {
    return {};
}

bool DeviceStandsAnewAt(const NameIdentity&, const std::string& path) {
    return DeviceStandsAt(path);
}

messages::Message WhyNoSystemDevicePath(std::string_view) {
    static constexpr messages::Pattern kNotAPort = KESTRUM_MESSAGE(
        "serial", "not a port: type a COM port's name (COM3) or its device name (\\\\.\\COM3)");
    return messages::Message(kNotAPort);
}

}  // namespace serial
