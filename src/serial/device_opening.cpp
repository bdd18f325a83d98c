// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/device_opening.h"

#include <optional>

#include "serial/port_name_mapping.h"
#include "serial/port_services.h"

namespace serial {
namespace {

// Chooses one of three routes for a name, in a fixed order: the installed opener, which takes
// every name when there is one, then the virtual board, then the system device at the mapped path.
// The report is filled before an opener that may give nothing is called, so a null result still
// comes with a reason.
constexpr messages::Pattern kCouldNotBeOpened = KESTRUM_MESSAGE("serial", "could not be opened");
constexpr messages::Pattern kNoPortGiven =
    KESTRUM_MESSAGE("serial", "No port given: choose one in the port box or type its name");
constexpr messages::Pattern kVirtualBoardNotRunning =
    KESTRUM_MESSAGE("serial", "the virtual board is not running");

std::unique_ptr<SerialDevice> OpenVirtualBoard(const PortServices& services, PortFailure& report) {
    // A null result here leaves the reason the caller put in `report`, unless the virtual board's
    // opener has replaced it.
    if (!services.openVirtualBoard) return nullptr;
    try {
        return services.openVirtualBoard(report);
    } catch (...) {
        return nullptr;  // the service never raises, whatever the virtual board does
    }
}

}  // namespace

std::unique_ptr<SerialDevice> OpenDevice(const std::string& name, PortFailure& report) {
    const PortServices& services = InstalledPortServices();
    if (services.openDevice) {
        report =
            PortFailure{.port = name, .error = 0, .words = messages::Message(kCouldNotBeOpened)};
        return services.openDevice(name);
    }
    // Tested before the path mapping, so this name goes to the services' opener and not to a path
    // from DevicePathOf.
    if (name == kVirtualBoardName) {
        report = PortFailure{.port = name, .error = 0, .words = WhyNoDevicePath(name)};
        return OpenVirtualBoard(services, report);
    }
    const std::optional<std::string> path = DevicePathOf(name);
    if (!path) {
        report = PortFailure{.port = name, .error = 0, .words = WhyNoDevicePath(name)};
        return nullptr;
    }
    return OpenSystemSerialDevice(name, *path, report);
}

messages::Message WhyNoDevicePath(std::string_view name) {
    if (name.empty()) return messages::Message(kNoPortGiven);
    if (name == kVirtualBoardName) return messages::Message(kVirtualBoardNotRunning);
    return WhyNoSystemDevicePath(name);
}

}  // namespace serial
