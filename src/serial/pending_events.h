#pragma once
// The one hook through which the core lets the user interface process pending events
// (ReadNumber after each byte, the plot waits). The application installs it; without one,
// it does nothing.

#include <functional>

namespace serial {

void SetProcessPendingEvents(std::function<void()> hook);
void ProcessPendingEvents();

}  // namespace serial
