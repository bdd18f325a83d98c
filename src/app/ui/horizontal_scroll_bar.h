// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A horizontal scroll bar used as a slider. Qt's scroll bar inverts its controls so that
// Page Down and the wheel turned down raise the value, which also makes the Right arrow
// lower it; here the arrow keys move the position the way they point (Right raises it, in
// a right-to-left layout Left does), and everything else is as Qt's.

#include <QScrollBar>

namespace ui {

class HorizontalScrollBar : public QScrollBar {
  public:
    explicit HorizontalScrollBar(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ui
