// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// OnKeyDown for any widget: the handler sees the virtual key code of each key press before
// the widget does. The key is never consumed; the widget's own handling follows.

#include <QObject>
#include <functional>

namespace ui {

class KeyDownFilter : public QObject {
  public:
    using Handler = std::function<void(int virtualKeyCode)>;

    // Installs itself on target and is owned by it.
    KeyDownFilter(QObject* target, Handler handler);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Handler handler_;
};

}  // namespace ui
