// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/port_names.h"

#include <cctype>
#include <charconv>
#include <utility>

#include "serial/system_ports.h"

namespace serial {
namespace {

// Turns a port name into the path to open, and lists the COMn names with their paths. The forms
// are tried in a fixed order (COMn, the virtual board, a path from the root, an entry of /dev),
// and WhyNoDevicePath follows the same order to word a refusal. A COM number is a place in the
// list SystemSerialPorts gives at that call; nothing is cached, so it can mean another device once
// that list changes. The virtual board's provider is the only state kept between calls.
constexpr std::string_view kComPrefix = "COM";
constexpr std::string_view kDeviceFolder = "/dev/";

// Built on first use, so a provider can be installed even while other files' static objects are
// being set up.
std::function<std::string()>& VirtualBoardProvider() {
    static std::function<std::string()> provider;
    return provider;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // toupper() is undefined for negative values other than EOF, hence the casts.
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// n of "COMn" (any case), or nothing when the name is not of that form.
std::optional<std::size_t> ComNumberOf(std::string_view name) {
    if (name.size() <= kComPrefix.size()) return std::nullopt;
    if (!EqualsIgnoringCase(name.substr(0, kComPrefix.size()), kComPrefix)) return std::nullopt;
    const std::string_view digits = name.substr(kComPrefix.size());
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole rest must be a number that fits: "COM4x" stops at the x and "COM-1" at the sign,
    // so both go on to be looked up under /dev.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

std::optional<std::string> ComPortPath(std::size_t number,
                                       const std::filesystem::path& sysClassTty) {
    const std::vector<std::string> ports = SystemSerialPorts(sysClassTty);
    // Numbers count from 1: with two ports COM2 gives ports[1], while COM0 and COM3 give nothing.
    // The test for 0 also keeps number - 1 from wrapping round.
    if (number == 0 || number > ports.size()) return std::nullopt;
    return ports[number - 1];
}

std::optional<std::string> VirtualBoardPath() {
    const auto& provider = VirtualBoardProvider();
    if (!provider) return std::nullopt;
    try {
        std::string path = provider();
        if (path.empty()) return std::nullopt;
        return path;
    } catch (...) {
        return std::nullopt;  // the service never raises, whatever the provider does
    }
}

// A name under /dev/ must stay a plain entry of /dev.
bool IsPlainDeviceEntry(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace

std::string DeviceNameOf(std::string_view settings) {
    // The last colon counts, so a path that holds colons itself stays whole.
    const std::size_t colon = settings.rfind(':');
    if (colon == std::string_view::npos) return {};
    return std::string(settings.substr(0, colon));
}

std::optional<std::string> DevicePathOf(std::string_view name) {
    return DevicePathOf(name, kSysClassTty);
}

std::optional<std::string> DevicePathOf(std::string_view name,
                                        const std::filesystem::path& sysClassTty) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    // The COMn form settles the answer: a number beyond the ports gives nothing and never falls
    // back to /dev/COMn.
    if (const auto number = ComNumberOf(name)) return ComPortPath(*number, sysClassTty);
    if (name == kVirtualBoardName) return VirtualBoardPath();
    if (name.front() == '/') return std::string(name);
    if (!IsPlainDeviceEntry(name)) return std::nullopt;
    return std::string(kDeviceFolder) + std::string(name);
}

std::string WhyNoDevicePath(std::string_view name) {
    if (name.empty()) return "No port given: choose one in the port box or type its name";
    // The ports are not looked at here, so the text holds only after DevicePathOf gave nothing.
    if (ComNumberOf(name)) return "no such serial port on this machine (kestrum-ports lists them)";
    if (name == kVirtualBoardName) return "the virtual board is not running";
    return "not a device: type a name under /dev (ttyUSB0) or a path (/dev/ttyUSB0)";
}

void SetVirtualBoardProvider(std::function<std::string()> provider) {
    VirtualBoardProvider() = std::move(provider);
}

std::vector<ComPort> ComPortMapping() {
    return ComPortMapping(kSysClassTty);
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
