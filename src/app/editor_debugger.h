// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The debugger in the editor, on the virtual board behind "SIM:". F9 sets or clears a
// breakpoint on the current code line (a red dot in the list); the set goes to the board
// whenever the list or its marks change, numbered by the addresses the download gives the
// lines, so that Run holds the program before a marked line. While the board is held (at a
// breakpoint, by Stop, or by the front panel's Pause) the list shows the line about to run
// in yellow, when the board's program is the list's, and its strip shows registers A to D and
// the return stack; F10 then runs one instruction (the menu bar's F10 rests meanwhile), and
// Go (F6) runs on to the next breakpoint. A real board has no step: there F9 says so, and
// F10 keeps taking the menu bar.

#include <QObject>
#include <QString>
#include <array>
#include <bitset>
#include <functional>

#include "board/board_snapshot.h"

class QAction;
class QLabel;
class QTimer;
class QWidget;

namespace board {
class BoardControl;
}

namespace app {

class EditorActions;
class ProgramListBox;

class EditorDebugger : public QObject {
    Q_OBJECT

  public:
    using Breakpoints = std::bitset<board::BoardSnapshot::kProgramSize>;
    static constexpr int kLookMillis = 50;  // how often the editor looks at the board

    // `onVirtualBoard` tells whether the port the window talks to is "SIM:"; `lendF10` takes
    // the menu bar's F10 (true) while the board is held, and gives it back.
    EditorDebugger(QWidget& window, ProgramListBox& list, EditorActions& actions,
                   std::function<bool()> onVirtualBoard, std::function<void(bool)> lendF10);

    void toggleBreakpoint();  // F9
    void step();              // F10, while held
    // Sends the breakpoints again (before a download: a board plugged in anew has none).
    void sendBreakpoints();
    // One look at the board, as the timer takes it every kLookMillis.
    void look();
    // The keys rest, and the held board is not shown, while the lab panel covers the editor.
    void setKeysActive(bool active);

    bool held() const { return held_; }
    QAction* breakpointAction() const { return breakpoint_; }
    QAction* stepAction() const { return step_; }
    // The held board's title ("Held before line 5."), its registers ("A 1 (0x01)") and its
    // return stack ("Stack: 4, 2", the next return first); empty texts while not held.
    QString heldText() const;
    QString registerText(int index) const;
    QString stackText() const;

  private:
    board::BoardControl* control() const;
    Breakpoints wantedBreakpoints() const;
    void listChanged();
    void showHeld(const board::BoardSnapshot* snapshot);
    void showNextLine(const board::BoardSnapshot& snapshot);
    void showRegisters(const board::BoardSnapshot& snapshot);
    void createHeldRow();
    void lendKeys(bool held);
    void offerEntriesInMenu(bool menuShown);

    ProgramListBox& list_;
    EditorActions& actions_;
    std::function<bool()> onVirtualBoard_;
    std::function<void(bool)> lendF10_;
    QAction* breakpoint_ = nullptr;
    QAction* step_ = nullptr;
    QTimer* looks_ = nullptr;
    QWidget* heldRow_ = nullptr;
    QLabel* heldTitle_ = nullptr;
    std::array<QLabel*, 4> registers_{};
    QLabel* stack_ = nullptr;
    board::BoardControl* sentTo_ = nullptr;  // the board the breakpoints last went to
    Breakpoints sent_;
    bool listChanged_ = true;
    bool held_ = false;
    bool active_ = true;
};

}  // namespace app
