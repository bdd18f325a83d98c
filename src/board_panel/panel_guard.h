#pragma once
// The panel's handlers run through RunGuarded: an error that leaves a handler ends that
// handler only and goes to the report the panel's owner gave (the application passes its
// own error report); no exception crosses the Qt event loop.

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace board_panel {

using ErrorReport = std::function<void(const std::string& message)>;

// Writes the message to standard error: the report of a panel whose owner gave none.
void ReportToTerminal(const std::string& message) noexcept;

template <typename Handler>
void RunGuarded(const ErrorReport& report, Handler&& handler) noexcept {
    std::string message;
    try {
        std::forward<Handler>(handler)();
        return;
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        message = "Unknown error";
    }
    try {
        if (report) {
            report(message);
            return;
        }
    } catch (...) {
    }
    ReportToTerminal(message);
}

}  // namespace board_panel
