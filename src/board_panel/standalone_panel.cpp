// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/standalone_panel.h"

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <iostream>

#include "board_panel/board_panel_window.h"
#include "board_panel/panel_guard.h"
#include "language/window_language.h"

namespace board_panel {
namespace {

// Runs the panel as a Qt application of its own and blocks until its window is gone. After the
// display check come the application, its translators and the window, in that order, and then the
// event loop. A repeating timer asks `ended()` from within that loop, so the window is closed on
// the thread that owns it.
constexpr int kEndCheckMillis = 100;  // how soon a stop signal closes the window

bool Set(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as not set.
    return value != nullptr && *value != '\0';
}

// Qt ends the process when it finds no display; say so plainly instead.
bool HasDisplay() {
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM");
}

}  // namespace

bool RunStandalonePanel(int& argc, char** argv, board::BoardControl& control,
                        const std::function<bool()>& ended, const std::string& playedFile) {
    if (!HasDisplay()) {
        std::cerr << "kestrum-board: --panel needs a display (DISPLAY or WAYLAND_DISPLAY)\n";
        return false;
    }
    // Must exist before any widget is created; as the first local, it is also destroyed after the
    // window and the timer.
    QApplication application(argc, argv);
    language::InstallTranslators(application);
    BoardPanelWindow window(control, ReportToTerminal);
    if (!playedFile.empty()) window.showPlayedFile(QString::fromStdString(playedFile));
    QTimer endCheck;
    QObject::connect(&endCheck, &QTimer::timeout, &window, [&] {
        RunGuarded(ReportToTerminal, [&] {
            if (ended()) window.close();
        });
    });
    endCheck.start(kEndCheckMillis);
    window.show();
    // Returns once the last window closes, which is Qt's default.
    QApplication::exec();
    return true;
}

}  // namespace board_panel
