// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "Virtual board": a board's front panel. It shows, live, the stored program with
// the line about to run, the registers, the return stack and the data memory, the pins, the
// PWM outputs and analogue inputs, and the last printed lines; it pauses, steps and runs the
// program at a chosen speed, and drives pins and analogue inputs from outside.
//
// It only reads snapshots and sends commands through the board's BoardControl: a timer takes
// the latest snapshot at most 30 times a second while the window is shown, and each part is
// drawn again only when its data changed. A hidden window asks the board for nothing.

#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "board/board_control.h"
#include "board/board_snapshot.h"
#include "board_panel/panel_guard.h"
#include "board_panel/panel_layout.h"

namespace board_panel {

class AnalogueRow;
class MemoryGrid;
class PinLeds;
class PrintedView;
class ProgramView;
class PwmBars;
class RegisterView;
class RunControls;

class BoardPanelWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kRefreshMillis = 34;  // at most 30 refreshes a second

    // `control` must outlive the window; errors of its handlers go to `report`.
    explicit BoardPanelWindow(board::BoardControl& control, ErrorReport report = {},
                              QWidget* parent = nullptr);

    // Takes the latest snapshot and shows it (the timer calls it).
    void refresh();
    std::uint64_t shownSequence() const { return shown_; }

    ProgramView* programView() const { return program_; }
    RegisterView* registers() const { return registers_; }
    MemoryGrid* memory() const { return memory_; }
    PinLeds* pins() const { return pins_; }
    PwmBars* pwm() const { return pwm_; }
    AnalogueRow* analogue(int channel) const { return analogue_[channel]; }
    PrintedView* printed() const { return printed_; }
    RunControls* runControls() const { return controls_; }

    // Lays the panel out compactly, at little more than half its width (its parts in
    // tabs), or wide again (panel_layout.h).
    void setCompact(bool compact);
    bool isCompact() const { return compact_; }

    // "Play file..." on AD0's row asks for a CSV file through `choose` (Qt's open dialog
    // unless a test gives its own; an empty name is a cancel) and plays its "AD0" column.
    using FileChooser = std::function<QString()>;
    void setFileChooser(FileChooser choose) { chooseFile_ = std::move(choose); }
    void playFileClicked();
    // Shows that the board plays `path` on AD0 already (it was started so): the next click
    // stops it.
    void showPlayedFile(const QString& path);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void build();
    void connectControls();
    void send(const board::BoardCommand& command);
    void showSnapshot(const board::BoardSnapshot& snapshot);

    board::BoardControl& control_;
    ErrorReport report_;
    FileChooser chooseFile_;
    bool playing_ = false;
    QTimer timer_;
    std::uint64_t shown_ = 0;

    ProgramView* program_ = nullptr;
    RegisterView* registers_ = nullptr;
    MemoryGrid* memory_ = nullptr;
    PinLeds* pins_ = nullptr;
    PwmBars* pwm_ = nullptr;
    std::array<AnalogueRow*, 3> analogue_{};
    PrintedView* printed_ = nullptr;
    RunControls* controls_ = nullptr;
    PanelParts parts_{};
    bool compact_ = false;
};

}  // namespace board_panel
