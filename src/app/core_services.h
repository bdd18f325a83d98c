// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the application installs into the core at start-up, once and on every system alike:
// pending Qt events run while ReadNumber and the plot loops wait, and the port name "SIM:"
// opens the in-process virtual board, which starts on its first open. Once a main window is
// named, the board's front panel opens beside it whenever the window has chosen "SIM:" and
// opened it (board_panel_beside.h).

#include <memory>

#include "board_panel/board_panel_window.h"
#include "cli/virtual_board_line.h"
#include "serial/port_services.h"

namespace app {

class BoardPanelBeside;
class TForm1;

class CoreServices {
  public:
    CoreServices();
    ~CoreServices();  // takes the services out again and stops the virtual board
    CoreServices(const CoreServices&) = delete;
    CoreServices& operator=(const CoreServices&) = delete;

    // From now on the front panel opens beside `mainWindow` (and goes with it) when the
    // window opens "SIM:" it has chosen; at once, if it opened "SIM:" already while it was
    // built.
    void showBoardPanelBeside(TForm1& mainWindow);
    board_panel::BoardPanelWindow* boardPanel() const;

  private:
    cli::VirtualBoardLine virtualBoard_;
    serial::ScopedPortServices installed_;
    std::unique_ptr<BoardPanelBeside> panel_;  // it reads the board, so it goes first
};

}  // namespace app
