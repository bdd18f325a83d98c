// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The watch for a board that comes back. A few times a second it looks whether the held
// device is still there; when it went away (unplugged, or reset so that its USB device left
// for a moment), the window is told once, and the port box's text turns italic while Kestrum
// waits. When a device stands under the same name again (the same name only, never another
// port), and stands there anew (a new node or a link made anew, never an old link that
// resolves to a terminal number given to another program), the window reopens the port
// exactly as choosing that name in the port box does. Choosing another port, or "SIM:", ends
// the waiting.
//
// A check every 250 ms rather than a watch on the folders of the name: a stat() and a poll()
// cost next to nothing, a by-id link may appear in a folder that was not there before, and
// the same check works wherever the port service runs.

#include <functional>

class QTimer;
class QWidget;

namespace app {

class PortWatch {
  public:
    struct Window {
        std::function<void()> portLost;  // once, when the port is found gone
        std::function<void()> portBack;  // at each check that finds it back, until it opens
    };
    // Starts watching; the timer "PortWatch" is a child of `owner`, `portBox` the box whose
    // text turns italic while Kestrum waits.
    PortWatch(QWidget& owner, QWidget& portBox, Window window);
    PortWatch(const PortWatch&) = delete;
    PortWatch& operator=(const PortWatch&) = delete;

    // Closing: a board that comes back now is not opened again.
    void stop();

  private:
    void check();
    void showWaiting(bool waiting);

    QWidget& portBox_;
    Window window_;
    QTimer* timer_;
    bool lostShown_ = false;
};

}  // namespace app
