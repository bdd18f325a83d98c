// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The input-queue guard (Timer3Timer, every 2 s in both modes): bytes the board sends while
// nobody reads them pile up in the driver's queue; the guard discards them once more than
// kInputQueueLimit wait. It acts only while neither the readout nor a plot loop reads the
// port: the readout is off and StopRequested is set. StopRequested stays clear from
// start-up until a mode menu item is first used, so until then the guard never discards.

namespace lab {

inline constexpr unsigned kInputQueueLimit = 1000;

// Purges both queues when the readout is off, StopRequested is set and more than
// kInputQueueLimit bytes wait; returns true when it purged.
bool GuardInputQueue(bool readoutOn, bool stopRequested);

}  // namespace lab
