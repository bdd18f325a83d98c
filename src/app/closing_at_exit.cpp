// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/closing_at_exit.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>
#include <utility>

#include "serial/port_services.h"

namespace app {
namespace {

// A single process-wide slot holds the closing, the thread that armed it and whether the exit
// handler is registered. The constructor fills the slot and the destructor empties it. If exit
// runs in between on the same thread, the handler takes the closing out of the slot, so it runs
// only once, and calls it.
struct ArmedClosing {
    std::function<void()> closing;
    std::thread::id thread;
    bool registered = false;
};

// Made before std::atexit is first called, so that it is destroyed only after the handler ran.
ArmedClosing& Armed() {
    static ArmedClosing armed;
    return armed;
}

extern "C" void RunClosingAtExit() {
    ArmedClosing& armed = Armed();
    if (!armed.closing || std::this_thread::get_id() != armed.thread) return;
    const std::function<void()> closing = std::exchange(armed.closing, nullptr);
    serial::PortServices quiet = serial::InstalledPortServices();
    quiet.processPendingEvents = nullptr;
    quiet.sleepInPendingEvents = nullptr;
    serial::InstallPortServices(std::move(quiet));
    try {
        closing();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kestrum: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "kestrum: the closing failed\n");
    }
}

}  // namespace

ClosingAtExit::ClosingAtExit(std::function<void()> closing) {
    ArmedClosing& armed = Armed();
    armed.closing = std::move(closing);
    armed.thread = std::this_thread::get_id();
    // std::atexit returns 0 on success. One registration serves all later instances, and after a
    // failed one the flag stays false, so the next instance tries again.
    if (!armed.registered) armed.registered = std::atexit(RunClosingAtExit) == 0;
}

ClosingAtExit::~ClosingAtExit() {
    Armed().closing = nullptr;
}

}  // namespace app
