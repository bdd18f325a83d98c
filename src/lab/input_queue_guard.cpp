// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/input_queue_guard.h"

#include "serial/port.h"

namespace lab {

// Discards unread serial input, asking the port for its count only once both flags allow a purge;
// exactly 1000 bytes stay.
bool GuardInputQueue(bool readoutOn, bool stopRequested) {
    if (readoutOn || !stopRequested) return false;
    if (serial::PortBytesWaiting() <= kInputQueueLimit) return false;
    serial::PortPurge();
    return true;
}

}  // namespace lab
