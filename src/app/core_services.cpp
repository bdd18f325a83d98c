// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core_services.h"

#include "app/board_panel_beside.h"
#include "app/virtual_board_control.h"
#include "serial/qt_event_hook.h"

namespace app {

// Wraps the installed port services with Qt event handling, then with the virtual board. The
// control source captures this and asks for the board at each call, so the destructor has to clear
// it.
CoreServices::CoreServices()
    : installed_(cli::WithVirtualBoard(serial::WithQtEvents(serial::InstalledPortServices()),
                                       virtualBoard_)) {
    SetVirtualBoardControlSource([this]() -> board::BoardControl* {
        board::VirtualBoard* board = virtualBoard_.board();
        return board != nullptr ? &board->control() : nullptr;
    });
}

CoreServices::~CoreServices() {
    SetVirtualBoardControlSource(nullptr);
}

void CoreServices::showBoardPanelBeside(TForm1& mainWindow) {
    // The old panel goes first, so that two never exist side by side.
    panel_.reset();
    panel_ = std::make_unique<BoardPanelBeside>(mainWindow, virtualBoard_);
}

board_panel::BoardPanelWindow* CoreServices::boardPanel() const {
    return panel_ ? panel_->panel() : nullptr;
}

}  // namespace app
