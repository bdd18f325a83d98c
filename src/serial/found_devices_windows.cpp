// SPDX-License-Identifier: GPL-3.0-or-later
// The names that stay, on Windows: a COM name sticks to its device (Windows gives a board
// the same COMn each time it comes back), so the COM name is the name to open it by.
#include "serial/stable_port_names.h"
#include "serial/windows_ports.h"

namespace serial {

std::vector<FoundSerialDevice> FoundSerialDevices(const std::filesystem::path&) {
    std::vector<FoundSerialDevice> found;
    for (WindowsSerialPort& port : WindowsSerialPorts()) {
        found.push_back(
            FoundSerialDevice{.port = SystemSerialPort{.path = port.device,
                                                       .description = std::move(port.description),
                                                       .usb = std::move(port.usb)},
                              .comName = port.comName,
                              .name = port.comName,
                              .kind = StableNameKind::None,
                              .hasTwin = false});
    }
    return found;
}

}  // namespace serial
