// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The last lines the board's program printed, newest at the bottom; written again only when
// the board printed something new.

#include <QPlainTextEdit>
#include <cstdint>

#include "board/board_snapshot.h"

namespace board_panel {

class PrintedView : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit PrintedView(QWidget* parent = nullptr);
    void refresh(const board::BoardSnapshot& snapshot);

  private:
    std::uint64_t shownTotal_ = 0;
    QString shownText_;
    bool written_ = false;
};

}  // namespace board_panel
