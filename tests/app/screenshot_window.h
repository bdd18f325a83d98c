// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as the screenshot tools start it: on the built-in board behind "SIM:" (the
// working folder's Kestrum.ini, app/window_pictures.h), shown, and given half a second to
// open its port and paint; then the lab panel, until a readout tick has filled the "In/Out"
// box. The board's services live as long as the window.

#include "app/core_services.h"
#include "app/t_form1.h"

namespace testing_app {

class ScreenshotWindow {
  public:
    // `activated` makes the window the active one, as the tools that picture a tooltip, a menu
    // or the focus need it.
    explicit ScreenshotWindow(bool activated);
    ~ScreenshotWindow();
    ScreenshotWindow(const ScreenshotWindow&) = delete;
    ScreenshotWindow& operator=(const ScreenshotWindow&) = delete;

    app::TForm1& form() { return form_; }
    // The lab panel, then `millis` for the readout's ticks.
    void openLabPanel(int millis);

  private:
    app::CoreServices services_;
    app::TForm1 form_;
};

}  // namespace testing_app
