// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/port_names.h"

#include <cctype>
#include <charconv>
#include <utility>

#include "serial/port_name_parts.h"

namespace serial {
namespace {

// Takes a port name apart and words the failures that every system shares. One provider, held for
// the whole process, stands behind SIM: SetVirtualBoardProvider replaces it, and VirtualBoardPath
// asks it afresh on each call. WhyNoDevicePath leaves names it has no words for to
// WhyNoSystemDevicePath.
constexpr messages::Pattern kNoPortGiven =
    KESTRUM_MESSAGE("serial", "No port given: choose one in the port box or type its name");
constexpr messages::Pattern kVirtualBoardNotRunning =
    KESTRUM_MESSAGE("serial", "the virtual board is not running");

std::function<std::string()>& VirtualBoardProvider() {
    static std::function<std::string()> provider;
    return provider;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: toupper() is undefined for a negative char other than EOF.
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::size_t> ComNumberOf(std::string_view name) {
    // A bare "COM" ends here, so the digits below are never empty.
    if (name.size() <= kComPrefix.size()) return std::nullopt;
    if (!EqualsIgnoringCase(name.substr(0, kComPrefix.size()), kComPrefix)) return std::nullopt;
    const std::string_view digits = name.substr(kComPrefix.size());
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Parsing must reach the end without overflow: "COM12" gives 12, "COM3x" stops at the x and
    // gives nothing. "COM0" passes as 0, which callers must handle themselves.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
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

std::string DeviceNameOf(std::string_view settings) {
    // Searching from the right keeps earlier colons in the name: "a:b:9600" gives "a:b".
    const std::size_t colon = settings.rfind(':');
    if (colon == std::string_view::npos) return {};
    return std::string(settings.substr(0, colon));
}

messages::Message WhyNoDevicePath(std::string_view name) {
    if (name.empty()) return messages::Message(kNoPortGiven);
    // This match is case-sensitive, unlike the COM prefix: "sim" goes on to the system's words.
    if (name == kVirtualBoardName) return messages::Message(kVirtualBoardNotRunning);
    return WhyNoSystemDevicePath(name);
}

void SetVirtualBoardProvider(std::function<std::string()> provider) {
    VirtualBoardProvider() = std::move(provider);
}

}  // namespace serial
