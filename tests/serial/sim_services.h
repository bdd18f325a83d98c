// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The installed port services with "SIM" opening the terminal at a path of the test's own,
// as the programs' virtual board opens its pseudo-terminal.

#include <string>
#include <utility>

#include "serial/device_opening.h"
#include "serial/port_services.h"

namespace serial_test {

inline serial::PortServices OpeningSimAt(std::string path) {
    serial::PortServices services = serial::InstalledPortServices();
    services.openVirtualBoard = [path = std::move(path)](serial::PortFailure& report) {
        return serial::OpenSystemSerialDevice("SIM", path, report);
    };
    return services;
}

}  // namespace serial_test
