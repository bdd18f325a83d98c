// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screenshot_window.h"

#include <QAction>
#include <QTimer>

#include "app/window_pictures.h"

namespace testing_app {

namespace {

constexpr int kStartMillis = 500;

}  // namespace

ScreenshotWindow::ScreenshotWindow(bool activated) {
    form_.show();
    if (activated) form_.activateWindow();
    RunFor(kStartMillis);
}

// The readout ends with the pictures: no tick runs into the window's closing.
ScreenshotWindow::~ScreenshotWindow() {
    form_.Timer2->stop();
}

void ScreenshotWindow::openLabPanel(int millis) {
    form_.MenuItem2->trigger();
    RunFor(millis);
}

}  // namespace testing_app
