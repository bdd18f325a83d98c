// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One pin of the front panel as a key, for the keyboard and for screen readers: Tab reaches
// it, its accessible name says the pin and its state ("P3, input, held high"), and Space or
// Enter presses it, which asks for the pin's next outside level as a click on the pin does.
// PinLeds draws the pin (and a ring around the pin that has the focus); mouse clicks pass
// through the key to PinLeds.

#include <QAbstractButton>

namespace board_panel {

class PinKey : public QAbstractButton {
    Q_OBJECT
  public:
    PinKey(int pin, QWidget* parent);
    int pin() const { return pin_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    int pin_;
};

}  // namespace board_panel
