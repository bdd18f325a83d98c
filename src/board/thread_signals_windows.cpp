// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/thread_signals.h"

namespace board {

// Completes the type that the unique_ptr's destructor needs; saved_ stays null.
struct SignalsBlockedForNewThreads::SavedMask {};

SignalsBlockedForNewThreads::SignalsBlockedForNewThreads() = default;
SignalsBlockedForNewThreads::~SignalsBlockedForNewThreads() = default;

}  // namespace board
