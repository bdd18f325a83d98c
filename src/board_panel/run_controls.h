// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pause, Step (one instruction), Run and the speed: full speed, 1000, 100, 10 or 1
// instructions a second. Pause and Run are the same state as the line's stop and go.

#include <QComboBox>
#include <QPushButton>
#include <QWidget>

#include "board/board_snapshot.h"

namespace board_panel {

class RunControls : public QWidget {
    Q_OBJECT
  public:
    explicit RunControls(QWidget* parent = nullptr);
    void refresh(const board::BoardSnapshot& snapshot);

    QPushButton* pauseButton() const { return pause_; }
    QPushButton* stepButton() const { return step_; }
    QPushButton* runButton() const { return run_; }
    QComboBox* speedBox() const { return speed_; }

  signals:
    void commandRequested(const board::BoardCommand& command);

  private:
    void speedChosen(int index);

    QPushButton* pause_ = nullptr;
    QPushButton* step_ = nullptr;
    QPushButton* run_ = nullptr;
    QComboBox* speed_ = nullptr;
};

// "Full speed", "1000 / s", ...: the speed box's texts, in the order of kPanelSpeeds.
QString SpeedText(unsigned perSecond);

}  // namespace board_panel
