// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/panel_guard.h"

#include <cstdio>

namespace board_panel {

// Sends error messages to the owner's report or to standard error, without letting an exception
// out.
void ReportToTerminal(const std::string& message) noexcept {
    std::fprintf(stderr, "Virtual board: %s\n", message.c_str());
}

void Report(const ErrorReport& report, const char* message) noexcept {
    try {
        if (report) {
            report(message);
            return;
        }
        ReportToTerminal(message);
    } catch (...) {
        // Prints the original characters directly, since building a std::string may be what
        // failed.
        std::fprintf(stderr, "Virtual board: %s\n", message);
    }
}

}  // namespace board_panel
