// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The virtual board's front panel beside the main window. It opens whenever the window has
// chosen "SIM:" and opened it (at start-up or from the port box), and when "SIM:" is picked
// from the port box's list again while the box shows it, without taking the keyboard from the
// main window; closing the panel only hides it, and the board runs on. Opening "SIM:" again
// for a Run, an EEPROM or another board leaves a closed panel closed.

#include <QObject>
#include <QPointer>
#include <array>

#include "board_panel/board_panel_window.h"
#include "board_panel/panel_placement.h"
#include "cli/virtual_board_line.h"

class QRect;
class QSize;

namespace app {

class TForm1;

class BoardPanelBeside : public QObject {
  public:
    BoardPanelBeside(TForm1& mainWindow, cli::VirtualBoardLine& line);
    ~BoardPanelBeside() override;  // closes the panel: it reads the board's control
    BoardPanelBeside(const BoardPanelBeside&) = delete;
    BoardPanelBeside& operator=(const BoardPanelBeside&) = delete;

    board_panel::BoardPanelWindow* panel() const { return panel_; }

  private:
    void askForBoardPanel();
    void openBoardPanel();
    void placeBoardPanel();
    void placeBeside(const QRect& mainFrame, const QSize& panelFrame);
    void keepPlacement();
    void keepTheMainWindowActive();

    cli::VirtualBoardLine& line_;
    QPointer<TForm1> mainWindow_;
    QPointer<board_panel::BoardPanelWindow> panel_;
    // Where the windows' frames belong beside each other, and where they were last asked to
    // go; the frames are checked this long after the panel is shown.
    static constexpr std::array<int, 3> kPlacementChecks = {250, 1000, 2500};
    board_panel::PairPlacement placed_;
    board_panel::PairPlacement asked_;
};

}  // namespace app
