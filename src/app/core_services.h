// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the application installs into the core at start-up: pending Qt events run while
// ReadNumber and the plot loops wait, and the port name "SIM:" reaches the in-process
// virtual board, which starts on its first use. Once a main window is named, the board's
// front panel opens beside it whenever "SIM:" becomes the port (at start-up or from the port
// box), without taking the keyboard from the main window; closing the panel only hides it,
// and the board runs on. Opening "SIM:" again for a Run, an EEPROM or another board leaves a
// closed panel closed.

#include <QComboBox>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "board_panel/board_panel_window.h"
#include "board_panel/panel_placement.h"
#ifdef _WIN32
#include "serial/serial_device.h"
#endif

namespace board {
class VirtualBoard;
}

namespace app {

class CoreServices {
  public:
    CoreServices();
    ~CoreServices();  // takes the hooks out again and stops the virtual board
    CoreServices(const CoreServices&) = delete;
    CoreServices& operator=(const CoreServices&) = delete;

    // From now on the front panel opens beside `mainWindow` (and goes with it) when "SIM:"
    // is opened after a text was chosen in `portBox`; at once, if "SIM:" was opened already
    // while the window was built.
    void showBoardPanelBeside(QWidget& mainWindow, QComboBox& portBox);
    board_panel::BoardPanelWindow* boardPanel() const { return panel_; }

  private:
    std::string virtualBoardPath();
#ifdef _WIN32
    // Windows has no pseudo-terminals: the port opens "SIM" as the host's end of the board's
    // line in memory (core_services_windows.cpp).
    std::unique_ptr<serial::SerialDevice> virtualBoardDevice();
#endif
    void askForBoardPanel();
    void openBoardPanelForNewPort();
    void openBoardPanel();
    void placeBoardPanel();
    void placeBeside(const QRect& mainFrame, const QSize& panelFrame);
    void keepPlacement();
    void keepTheMainWindowActive();

    std::unique_ptr<board::VirtualBoard> board_;
    QPointer<QWidget> mainWindow_;
    QPointer<board_panel::BoardPanelWindow> panel_;
    // Where the windows' frames belong beside each other, and where they were last asked to
    // go; the frames are checked this long after the panel is shown.
    static constexpr std::array<int, 3> kPlacementChecks = {250, 1000, 2500};
    board_panel::PairPlacement placed_;
    board_panel::PairPlacement asked_;
    bool boardOpened_ = false;
    bool portChosen_ = true;  // the port box's text changed since the panel last opened
};

}  // namespace app
