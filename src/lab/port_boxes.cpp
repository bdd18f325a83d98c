// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/port_boxes.h"

#include <string>

#include "device/download.h"
#include "serial/port.h"

namespace lab {

// Stores the board name and port settings in the link, opens the serial port from them and reports
// the outcome on the output line. Both strings must be in place before OpenLinkPort runs, because
// it reads the settings and picks the DTR level from the link alone.
bool ReopenPort(device::LinkState& link, std::string_view portName, std::string_view boardName,
                device::OutputLine& line) {
    link.boardName = std::string(boardName);
    link.portSettings = std::string(portName) + std::string(kLineSettings);
    if (!OpenLinkPort(link)) {
        device::ShowComError(line);
    } else {
        line.setText(kComOpenText);
        line.setReason({});
    }
    return link.portReady;
}

bool OpenLinkPort(device::LinkState& link) {
    link.portReady = serial::PortOpen(link.portSettings) != 0;
    serial::PortSetDtr(link.boardName == device::kDtrBoardName);
    return link.portReady;
}

void SetStartUpLineLimits() {
    serial::PortSetQueueSizes(kStartUpQueueSize);
    serial::PortSetTimeouts(kStartUpTimeoutConstant);
}

}  // namespace lab
