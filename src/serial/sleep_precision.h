// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How finely the system wakes a sleeping thread. Linux wakes one some tens of microseconds
// late; Windows by default only at its next timer tick, up to 15.6 ms late, and about a
// millisecond late once the process asks for its finest timer. The busy waits sleep until
// this stretch before their end and spin the rest.

#include <chrono>

namespace serial {

// Asks the system for its finest sleeps, for the life of the process (Windows: a 1 ms timer;
// elsewhere nothing to ask). Programs call it once at start-up.
void AskForFineSleeps();
// How long before a deadline a wait stops sleeping and spins, at most: the system's latest
// wake-up (the waits learn how late it really wakes them, wake_lateness.h).
std::chrono::microseconds SpinStretch();
// Sleeps about `duration`, to the finest step the system has. (std::this_thread::sleep_for
// sleeps whole milliseconds on Windows, so anything shorter than one is no sleep at all
// there.) It may end early or late: the callers look at the clock.
void SleepFor(std::chrono::nanoseconds duration);

}  // namespace serial
