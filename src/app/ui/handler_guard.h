// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every event handler of the window runs through RunGuarded: an error that leaves a handler
// ends that handler only. It is shown by the error report (a modal message box with the
// error's message) and the application goes on; no exception crosses the Qt event loop.

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "messages/message.h"

namespace ui {

using ErrorReporter = std::function<void(const std::string& message)>;

// Replaces the error report (tests capture the message, in English); an empty reporter
// restores the message box, which shows it in the window's language.
void SetErrorReporter(ErrorReporter reporter);

// Shows message through the current error report. Never throws.
void ReportError(const messages::Message& message) noexcept;

// Runs `handler`; an error that leaves it is handed to `report` (which must not throw) as
// its message (messages::MessageOf).
template <typename Handler, typename Report>
void RunGuarded(Handler&& handler, Report&& report) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        report(messages::MessageOf(error));
    } catch (...) {
        report(messages::Message(messages::kUnknownError));
    }
}

template <typename Handler>
void RunGuarded(Handler&& handler) noexcept {
    RunGuarded(std::forward<Handler>(handler),
               [](const messages::Message& message) { ReportError(message); });
}

// A slot that calls (object->*handler)(arguments...) through RunGuarded.
template <typename Object, typename... Arguments>
auto Guarded(Object* object, void (Object::*handler)(Arguments...)) {
    return [object, handler](Arguments... arguments) {
        RunGuarded([&] { (object->*handler)(arguments...); });
    };
}

}  // namespace ui
