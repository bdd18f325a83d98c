// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt 6.4's xcb platform takes no notice when another client destroys a top-level's X window
// (`xdotool windowclose`, or a window manager at log-out): it reads the DestroyNotify and
// drops it, sends no close event, and the widget lives on without a window, the process
// with it. This filter watches the X events for the DestroyNotify of one widget's own X
// window and then calls `onDestroyed`, once, from the event loop (not from inside Qt's
// reading of the X events). On other platforms it never fires.

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace app {

class DestroyedWindowFilter : public QAbstractNativeEventFilter {
  public:
    DestroyedWindowFilter(QWidget& window, std::function<void()> onDestroyed);

    // Never filters the event out: Qt sees it as before.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    QPointer<QWidget> window_;
    std::function<void()> onDestroyed_;
    bool seen_ = false;
};

}  // namespace app
