// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test's own event hooks, put into the installed port services in place of the ones there;
// nullptr takes one out again. The services' other parts stay as they are.

#include <functional>
#include <utility>

#include "serial/port_services.h"

namespace kestrum_testing {

// What runs where the core lets pending events run at once (serial::ProcessPendingEvents).
inline void SetEventHook(std::function<void()> hook) {
    serial::PortServices services = serial::InstalledPortServices();
    services.processPendingEvents = std::move(hook);
    serial::InstallPortServices(std::move(services));
}

// What runs where the core sleeps in the events (serial::SleepInPendingEvents).
inline void SetSleepHook(std::function<void(double millis)> hook) {
    serial::PortServices services = serial::InstalledPortServices();
    services.sleepInPendingEvents = std::move(hook);
    serial::InstallPortServices(std::move(services));
}

}  // namespace kestrum_testing
