#include "board_panel/panel_guard.h"

#include <cstdio>

namespace board_panel {

void ReportToTerminal(const std::string& message) noexcept {
    std::fprintf(stderr, "Virtual board: %s\n", message.c_str());
}

}  // namespace board_panel
