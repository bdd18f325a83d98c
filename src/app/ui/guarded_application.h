// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object. Handlers are guarded one by one (handler_guard.h); this catches
// what might still escape from an event delivery, so that no exception ever unwinds through
// the event loop.

#include <QApplication>

namespace ui {

class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui
