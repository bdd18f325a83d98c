#pragma once
// The application's way of letting pending events run while the core waits on the board.
// Qt's event processing costs a few microseconds, more than a whole byte takes on the line,
// so the hook runs it at most once per gap: the window still answers within a few
// milliseconds, and a stream of answers is not slowed down. Qt Core only.

#include <chrono>

namespace serial {

inline constexpr std::chrono::microseconds kDefaultEventGap{2000};

// Installs the hook through SetProcessPendingEvents. Does nothing while no
// QCoreApplication exists.
void InstallQtEventHook(std::chrono::microseconds gap = kDefaultEventGap);

}  // namespace serial
