// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application's way of letting pending events run while the core waits on the board.
// Qt's event processing costs a few microseconds, more than a whole byte takes on the line,
// so the hook runs it at most once per gap: the window still answers within a few
// milliseconds, and a stream of answers is not slowed down. A longer wait sleeps in Qt's
// event loop instead, woken by the first event or by a timer at its end. Qt Core only.

#include <chrono>

#include "serial/port_services.h"

namespace serial {

inline constexpr std::chrono::microseconds kDefaultEventGap{2000};
// A sleep in the event loop wakes at least this often, whatever it was asked for.
inline constexpr double kLongestEventSleepMillis = 1000;

// `services` with both event hooks run through Qt's event loop. They do nothing but sleep
// while no QCoreApplication exists.
PortServices WithQtEvents(PortServices services, std::chrono::microseconds gap = kDefaultEventGap);

}  // namespace serial
