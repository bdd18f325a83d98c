// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program around the port service gives it, in one object that each program
// installs once at start-up (the window, the command line, and each on Windows alike): how
// pending events run while the service waits on the line, and the line to the virtual board
// in this process behind the port name "SIM". Tests and tools may also put an opener of
// their own in place of the system's devices. Whatever is left empty does its plain part:
// no events run, a sleep is a short plain one, "SIM" opens nothing, names open the system's
// devices.

#include <functional>
#include <memory>
#include <string>

#include "serial/port_failure.h"

namespace serial {

class SerialDevice;

struct PortServices {
    // Lets pending events run at once (ReadNumber after each byte).
    std::function<void()> processPendingEvents;
    // Lets pending events run; when none is pending, sleeps until one comes or `millis` have
    // passed (pending_events.h says what callers count on).
    std::function<void(double millis)> sleepInPendingEvents;
    // Starts the virtual board where it does not run yet and gives the port's device on its
    // line, or nullptr when there is none; `report` says "the virtual board is not running"
    // until the service says otherwise. Only an open of "SIM" calls it: naming the port
    // (port_name_mapping.h) never starts the board.
    std::function<std::unique_ptr<SerialDevice>(PortFailure& report)> openVirtualBoard;
    // Opens the device of any name (the part of the settings text before its last colon) in
    // place of the system's devices and the virtual board: recorded lines, fakes, benchmarks.
    std::function<std::unique_ptr<SerialDevice>(const std::string& name)> openDevice;
};

// The services in use; all empty until a program installs its own.
const PortServices& InstalledPortServices();
// Puts `services` in place of those installed, and gives those back.
PortServices InstallPortServices(PortServices services);

// Installs services for as long as it lives; those installed before come back with its end.
class ScopedPortServices {
  public:
    explicit ScopedPortServices(PortServices services);
    ~ScopedPortServices();
    ScopedPortServices(const ScopedPortServices&) = delete;
    ScopedPortServices& operator=(const ScopedPortServices&) = delete;

  private:
    PortServices before_;
};

}  // namespace serial
