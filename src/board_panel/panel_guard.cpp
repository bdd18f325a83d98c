// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/panel_guard.h"

#include <cstdio>

namespace board_panel {

void ReportToTerminal(const messages::Message& message) noexcept {
    try {
        std::fprintf(stderr, "Virtual board: %s\n", message.text().c_str());
    } catch (...) {
        std::fprintf(stderr, "Virtual board: %s\n",
                     message.pattern() ? message.pattern()->text() : "");
    }
}

void Report(const ErrorReport& report, const messages::Message& message) noexcept {
    try {
        if (report) {
            report(message);
            return;
        }
    } catch (...) {
        // The report itself failed: the message still reaches the terminal.
    }
    ReportToTerminal(message);
}

}  // namespace board_panel
