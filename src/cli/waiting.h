// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line has no event loop: where the core lets pending events run (ReadNumber
// after each byte, a sweep's waits) it looks for a stop signal instead, and where it sleeps
// in the event loop it sleeps in short slices, looking for one after each.

#include <functional>

#include "serial/port_services.h"

namespace cli {

// Puts these event hooks into the installed port services for as long as it lives;
// `stopRequested` is set once a stop signal came.
class StopSignalHooks {
  public:
    explicit StopSignalHooks(bool& stopRequested);

  private:
    serial::ScopedPortServices installed_;
};

// Sleeps `millis` milliseconds in slices, returning early once a stop signal came or
// `stop` holds. False when it returned early.
bool SleepUnlessStopped(double millis, const std::function<bool()>& stop = {});

}  // namespace cli
