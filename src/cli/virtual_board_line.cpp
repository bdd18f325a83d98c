// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual board on a pseudo-terminal, opened as any serial device of the system.
#include <string>

#include "cli/virtual_board_line.h"
#include "serial/device_opening.h"
#include "serial/port_name_mapping.h"

namespace cli {

std::unique_ptr<serial::SerialDevice> VirtualBoardLine::open(serial::PortFailure& report) {
    const std::string path = madeBoard().start();
    if (path.empty()) return nullptr;
    return serial::OpenSystemSerialDevice(std::string(serial::kVirtualBoardName), path, report);
}

}  // namespace cli
