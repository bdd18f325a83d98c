// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's 256-byte data memory as a compact 16 x 16 grid of hexadecimal bytes, each row
// headed by its first address; the cell the pointer (B) names is marked. Repaints only when
// the memory or the pointer changed. Tab reaches it; to assistive technology it is a table
// (memory_table_accessible.h).

#include <QWidget>
#include <array>
#include <cstdint>

#include "board/board_snapshot.h"

namespace board_panel {

class MemoryGrid : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kColumns = 16;
    static constexpr int kRows = 16;

    explicit MemoryGrid(QWidget* parent = nullptr);
    void refresh(const board::BoardSnapshot& snapshot);
    std::uint8_t byteAt(int address) const { return data_[static_cast<std::size_t>(address)]; }

    QRect cellRect(int address) const;
    std::uint8_t pointer() const { return pointer_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QSize cellSize() const;
    int headerWidth() const;

    std::array<std::uint8_t, board::BoardSnapshot::kDataSize> data_{};
    std::uint8_t pointer_ = 0;
};

}  // namespace board_panel
