// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/pin_key.h"

#include <QKeyEvent>

namespace board_panel {

PinKey::PinKey(int pin, QWidget* parent) : QAbstractButton(parent), pin_(pin) {
    setObjectName(QStringLiteral("pinKey%1").arg(pin));
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The pin is drawn by its row of pins, under the key.
void PinKey::paintEvent(QPaintEvent*) {}

// Enter presses it too, as Space does.
void PinKey::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat()) click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PinKey::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    parentWidget()->update();
}

void PinKey::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    parentWidget()->update();
}

}  // namespace board_panel
