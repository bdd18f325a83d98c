// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: the port reaches the virtual board through its line in memory, as kestrum-cli.exe
// does; the front panel follows the board as it does on a pseudo-terminal.
#include "app/core_services.h"
#include "board/virtual_board.h"
#include "cli/memory_line_device.h"

namespace app {

std::unique_ptr<serial::SerialDevice> CoreServices::virtualBoardDevice() {
    if (!board_) board_ = std::make_unique<board::VirtualBoard>();
    auto device = cli::MemoryLineDevice::open(board_->startInMemory());
    boardOpened_ = device != nullptr;
    if (boardOpened_) askForBoardPanel();
    return device;
}

}  // namespace app
