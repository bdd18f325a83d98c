// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PWM1 and PWM2 as bars from 0 to 255, each with its value.

#include <QProgressBar>
#include <QWidget>
#include <array>

#include "board/board_snapshot.h"

namespace board_panel {

class PwmBars : public QWidget {
    Q_OBJECT
  public:
    explicit PwmBars(QWidget* parent = nullptr);
    void refresh(const board::BoardSnapshot& snapshot);
    int value(int output) const { return bars_[output]->value(); }

  private:
    std::array<QProgressBar*, 2> bars_{};
};

}  // namespace board_panel
