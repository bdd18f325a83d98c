#include "lab/port_boxes.h"

#include <string>

#include "device/download.h"
#include "serial/port.h"

namespace lab {

namespace {

constexpr std::string_view kLineSettings = "1000000,N,8,1";

}  // namespace

bool ReopenPort(device::LinkState& link, std::string_view portName, std::string_view boardName,
                device::OutputLine& line) {
    link.boardName = std::string(boardName);
    link.portSettings = std::string(portName) + std::string(kLineSettings);
    link.portReady = false;
    if (serial::PortOpen(link.portSettings) == 0) {
        device::ShowComError(line);
    } else {
        line.setText(kComOpenText);
        line.setReason({});
        link.portReady = true;
    }
    serial::PortSetDtr(link.boardName == device::kDtrBoardName);
    return link.portReady;
}

}  // namespace lab
