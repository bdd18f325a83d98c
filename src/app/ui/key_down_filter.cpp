// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/key_down_filter.h"

#include <QEvent>
#include <QKeyEvent>

#include "app/ui/handler_guard.h"
#include "app/ui/key_codes.h"

namespace ui {

// Watches its parent for key presses, translates each one and passes the code to the handler
// inside RunGuarded.
KeyDownFilter::KeyDownFilter(QObject* target, Handler handler)
    : QObject(target), handler_(std::move(handler)) {
    target->installEventFilter(this);
}

bool KeyDownFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::KeyPress) {
        const int key = VirtualKeyCode(static_cast<QKeyEvent*>(event)->key());
        RunGuarded([&] { handler_(key); });
    }
    // False lets the event go on to the widget, also when the handler threw.
    return false;
}

}  // namespace ui
