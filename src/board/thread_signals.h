// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Signals sent to the process are left to the threads that expect them: while an object of
// this class lives, the threads started by the calling thread begin with every signal
// blocked; the calling thread gets its own mask back afterwards. Windows sends no signals
// to threads, and there it does nothing.

#include <memory>

namespace board {

class SignalsBlockedForNewThreads {
  public:
    SignalsBlockedForNewThreads();
    ~SignalsBlockedForNewThreads();
    SignalsBlockedForNewThreads(const SignalsBlockedForNewThreads&) = delete;
    SignalsBlockedForNewThreads& operator=(const SignalsBlockedForNewThreads&) = delete;

  private:
    struct SavedMask;
    std::unique_ptr<SavedMask> saved_;
};

}  // namespace board
