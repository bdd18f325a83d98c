// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolkit may end the process from inside its event processing: when the connection to
// the X server breaks (a killed session, a crashed display server), Qt's xcb platform calls
// exit(1) there and then, without coming back to the event loop or destroying a window.
// While a ClosingAtExit lives, such an exit runs its closing first, from a handler that
// std::atexit called, so that the board still gets its burst and the settings file is
// written; the exit then goes on as the toolkit asked.
//
// The closing runs inside that exit, on the thread that called it: it may show no window and
// let no event run (the core's event hooks are taken out before it, as a second exit from
// within the first would be undefined), and what it raises goes to the standard error
// output. An exit called by another thread than the one that made the ClosingAtExit does not
// run it: that thread may still be running the closing's own code. A return from main takes
// the closing out (the destruction of the ClosingAtExit) before exit runs its handlers.
//
// One instance at a time, made once everything the closing uses stands (its handler runs
// after the destructors of what was made after it).

#include <functional>

namespace app {

class ClosingAtExit {
  public:
    explicit ClosingAtExit(std::function<void()> closing);
    ~ClosingAtExit();
    ClosingAtExit(const ClosingAtExit&) = delete;
    ClosingAtExit& operator=(const ClosingAtExit&) = delete;
};

}  // namespace app
