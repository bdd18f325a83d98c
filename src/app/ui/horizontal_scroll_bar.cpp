// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/horizontal_scroll_bar.h"

#include <QKeyEvent>

namespace ui {

// Handles Left and Right itself and leaves other keys to QScrollBar.
HorizontalScrollBar::HorizontalScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

void HorizontalScrollBar::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right) {
        QScrollBar::keyPressEvent(event);
        return;
    }
    // The comparison flips the direction in a right-to-left layout: there Right gives true !=
    // true, so the value steps down.
    const bool towardsEnd = (key == Qt::Key_Right) != isRightToLeft();
    triggerAction(towardsEnd ? SliderSingleStepAdd : SliderSingleStepSub);
    event->accept();
}

}  // namespace ui
