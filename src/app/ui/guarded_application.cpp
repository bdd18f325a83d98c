// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/guarded_application.h"

#include "app/ui/handler_guard.h"

namespace ui {

// Delivers events through RunGuarded, so an exception that escapes a handler is reported and
// notify still returns.
GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    // Stays false when the delivery throws, as the assignment is then skipped.
    bool handled = false;
    RunGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace ui
