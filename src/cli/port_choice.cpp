// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/port_choice.h"

#include <cstdlib>

#include "cli/cli_error.h"
#include "cli/text_case.h"
#include "lab/board_profiles.h"
#include "serial/port_listing.h"

namespace cli {
namespace {

// Settles which port and which board a command uses, taking the option first, then the
// environment, then a default. For the port the default is the one USB serial device found, and
// anything but exactly one raises a CliError that lists the candidates. Port names leave here with
// a trailing colon, board names in the spelling of their profile.
std::string WithTrailingColon(std::string name) {
    if (!name.ends_with(':')) name += ':';
    return name;
}

// The pointers lead into `found`, so the result is valid only while that vector lives unchanged.
std::vector<const serial::FoundSerialDevice*> UsbDevices(
    const std::vector<serial::FoundSerialDevice>& found) {
    std::vector<const serial::FoundSerialDevice*> usb;
    for (const auto& device : found)
        if (device.port.usb) usb.push_back(&device);
    return usb;
}

std::string CandidateList(const std::vector<serial::FoundSerialDevice>& found) {
    std::string list;
    for (const auto& device : found) {
        list += list.empty() ? "" : "; ";
        list += device.name + " (" + serial::WhatTheDeviceIs(device) + ")";
    }
    return list;
}

[[noreturn]] void FailWithoutChoice(const std::vector<serial::FoundSerialDevice>& found,
                                    std::size_t usbCount) {
    const std::string advice = "; name one with --port or $KESTRUM_PORT (SIM: the virtual board)";
    if (found.empty())
        throw CliError(kExitPortFailed, "no port given and no serial device found" + advice);
    const std::string what = usbCount == 0 ? "no USB serial device among: "
                                           : std::to_string(usbCount) + " USB serial devices: ";
    throw CliError(kExitPortFailed, "no port given and " + what + CandidateList(found) + advice);
}

}  // namespace

PortChoice ChoosePort(const std::optional<std::string>& named,
                      const std::optional<std::string>& fromEnvironment,
                      const std::vector<serial::FoundSerialDevice>& found) {
    // A named port is not looked up among the devices found, so one that the listing lacks can
    // still be tried. An empty name is refused here and does not fall through to the environment.
    if (named) {
        if (named->empty()) FailUsage("--port needs a port name");
        return {WithTrailingColon(*named), {}};
    }
    if (fromEnvironment) return {WithTrailingColon(*fromEnvironment), {}};
    const auto usb = UsbDevices(found);
    // Two USB devices are as much a failure as none, since picking one would be a guess.
    // FailWithoutChoice does not return, so front() below has an element.
    if (usb.size() != 1) FailWithoutChoice(found, usb.size());
    const serial::FoundSerialDevice& only = *usb.front();
    return {WithTrailingColon(only.name), "using the only USB serial device found, " + only.name +
                                              " (" + serial::WhatTheDeviceIs(only) + ")"};
}

std::string ChooseBoard(const std::optional<std::string>& named,
                        const std::optional<std::string>& fromEnvironment) {
    const std::string wanted = named ? *named : fromEnvironment.value_or(kDefaultBoard);
    // Letter case is ignored in the comparison, but the profile's own spelling is returned, so
    // "pico" becomes "Pico".
    for (const lab::BoardProfile& profile : lab::BoardProfiles())
        if (SameLettersIgnoringCase(profile.name, wanted)) return std::string(profile.name);
    FailUsage("unknown board \"" + wanted + "\" (Pico, Nano, Tiny or CH32)");
}

std::optional<std::string> EnvironmentText(const char* variable) {
    const char* text = std::getenv(variable);
    // A variable that is set but empty counts as unset, so the choice moves on to the next source.
    if (text == nullptr || *text == '\0') return std::nullopt;
    return std::string(text);
}

}  // namespace cli
