// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's stored program, one line per word, the line about to run highlighted and kept
// in view. The lines are written again only when the program changes.

#include <QListWidget>
#include <array>
#include <cstdint>

#include "board/board_snapshot.h"

namespace board_panel {

class ProgramView : public QListWidget {
    Q_OBJECT
  public:
    explicit ProgramView(QWidget* parent = nullptr);
    void refresh(const board::BoardSnapshot& snapshot);
    int highlightedLine() const { return currentRow(); }

  private:
    void writeLines(const board::BoardSnapshot& snapshot);
    void highlight(int line);

    std::array<std::uint16_t, board::BoardSnapshot::kProgramSize> program_{};
    std::size_t length_ = 0;
    bool written_ = false;
};

}  // namespace board_panel
