// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/stop_signals.h"

#include <csignal>

namespace cli {
namespace {

// Turns SIGINT and SIGTERM into a flag that the handler sets and ordinary code polls; once set, it
// stays set.
volatile std::sig_atomic_t stopSignalled = 0;

extern "C" void NoteStopSignal(int /*signal*/) {
    stopSignalled = 1;
}

}  // namespace

void CatchStopSignals() {
    std::signal(SIGINT, NoteStopSignal);
    std::signal(SIGTERM, NoteStopSignal);
#ifdef SIGHUP  // the terminal closed, or a service manager asks it to end (POSIX only)
    std::signal(SIGHUP, NoteStopSignal);
#endif
}

bool StopSignalled() {
    return stopSignalled != 0;
}

}  // namespace cli
