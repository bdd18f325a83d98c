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
// How long before a deadline a wait stops sleeping and spins.
std::chrono::microseconds SpinStretch();

}  // namespace serial
