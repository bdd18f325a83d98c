// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The virtual board behind the port name "SIM", for the port services of the window and the
// command line alike: made and started in this process on the first open of "SIM", on a
// pseudo-terminal, or where there are none (Windows) on a line in memory. It runs on while
// this object lives; each later open reaches the board as it runs.

#include <memory>

#include "board/virtual_board.h"
#include "serial/port_failure.h"
#include "serial/port_services.h"
#include "serial/serial_device.h"

namespace cli {

class VirtualBoardLine {
  public:
    VirtualBoardLine() = default;
    VirtualBoardLine(const VirtualBoardLine&) = delete;
    VirtualBoardLine& operator=(const VirtualBoardLine&) = delete;

    // Starts the board where it does not run, and opens the port's device on its line;
    // nullptr when either fails, `report` then saying why.
    std::unique_ptr<serial::SerialDevice> open(serial::PortFailure& report);
    // The board once an open made it; nullptr before.
    board::VirtualBoard* board() const { return board_.get(); }

  private:
    board::VirtualBoard& madeBoard() {
        if (!board_) board_ = std::make_unique<board::VirtualBoard>();
        return *board_;
    }

    std::unique_ptr<board::VirtualBoard> board_;
};

// `services` with "SIM" opening on `line`, which must outlive their installation.
inline serial::PortServices WithVirtualBoard(serial::PortServices services,
                                             VirtualBoardLine& line) {
    services.openVirtualBoard = [&line](serial::PortFailure& report) { return line.open(report); };
    return services;
}

}  // namespace cli
