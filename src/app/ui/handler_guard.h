#pragma once
// Every event handler of the window runs through RunGuarded: an error that leaves a handler
// ends that handler only. It is shown by the error report (a modal message box with the
// error's message) and the application goes on; no exception crosses the Qt event loop.

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace ui {

using ErrorReporter = std::function<void(const std::string& message)>;

// Replaces the error report (tests capture the message); an empty reporter restores the
// message box.
void SetErrorReporter(ErrorReporter reporter);

// Shows message through the current error report. Never throws.
void ReportError(const std::string& message) noexcept;

template <typename Handler>
void RunGuarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ReportError(error.what());
    } catch (...) {
        ReportError("Unknown error");
    }
}

// A slot that calls (object->*handler)(arguments...) through RunGuarded.
template <typename Object, typename... Arguments>
auto Guarded(Object* object, void (Object::*handler)(Arguments...)) {
    return [object, handler](Arguments... arguments) {
        RunGuarded([&] { (object->*handler)(arguments...); });
    };
}

}  // namespace ui
