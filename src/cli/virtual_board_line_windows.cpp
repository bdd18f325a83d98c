// SPDX-License-Identifier: GPL-3.0-or-later
// Windows has no pseudo-terminals: the port holds the host's end of the board's line in
// memory.
#include "cli/memory_line_device.h"
#include "cli/virtual_board_line.h"

namespace cli {

std::unique_ptr<serial::SerialDevice> VirtualBoardLine::open(serial::PortFailure&) {
    return MemoryLineDevice::open(madeBoard().startInMemory());
}

}  // namespace cli
