// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's handlers run through RunGuarded: an error that leaves a handler ends that
// handler only and goes to the report the panel's owner gave (the application passes its
// own error report); no exception crosses the Qt event loop.

#include <exception>
#include <functional>
#include <utility>

#include "messages/message.h"

namespace board_panel {

using ErrorReport = std::function<void(const messages::Message& message)>;

// Writes the message to standard error: the report of a panel whose owner gave none.
void ReportToTerminal(const messages::Message& message) noexcept;
// Hands the message to `report`, or to the terminal when there is none or it fails.
void Report(const ErrorReport& report, const messages::Message& message) noexcept;

template <typename Handler>
void RunGuarded(const ErrorReport& report, Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        Report(report, messages::MessageOf(error));
    } catch (...) {
        Report(report, messages::Message(messages::kUnknownError));
    }
}

}  // namespace board_panel
