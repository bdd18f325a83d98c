// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Registers A to D, the return stack and the run state, as numbers a learner compares with
// the program's lines.

#include <QLabel>
#include <QWidget>
#include <array>

#include "board/board_snapshot.h"

namespace board_panel {

class RegisterView : public QWidget {
    Q_OBJECT
  public:
    explicit RegisterView(QWidget* parent = nullptr);
    void refresh(const board::BoardSnapshot& snapshot);

    QString registerText(int index) const { return registers_[index]->text(); }
    QString stackText() const { return stack_->text(); }
    QString stateText() const { return state_->text(); }

  private:
    static void setIfChanged(QLabel* label, const QString& text);

    std::array<QLabel*, 4> registers_{};
    QLabel* stack_ = nullptr;
    QLabel* state_ = nullptr;
};

// "12 (0x0C)"
QString ByteText(std::uint8_t value);
QString StateText(board::RunState state);

}  // namespace board_panel
