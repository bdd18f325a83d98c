// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/thread_signals.h"

#include <signal.h>

namespace board {

// Keeps the calling thread's mask while all signals are blocked, as new threads inherit their
// creator's mask; the object must be destroyed on the thread that made it.
struct SignalsBlockedForNewThreads::SavedMask {
    sigset_t mask{};
};

SignalsBlockedForNewThreads::SignalsBlockedForNewThreads() : saved_(std::make_unique<SavedMask>()) {
    sigset_t all;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &saved_->mask);
}

SignalsBlockedForNewThreads::~SignalsBlockedForNewThreads() {
    ::pthread_sigmask(SIG_SETMASK, &saved_->mask, nullptr);
}

}  // namespace board
