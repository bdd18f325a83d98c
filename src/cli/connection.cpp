// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/connection.h"

#include <cstdio>

#include "cli/cli_error.h"
#include "cli/port_choice.h"
#include "cli/waiting.h"
#include "lab/port_boxes.h"
#include "serial/port.h"
#include "serial/port_name_mapping.h"

namespace cli {
namespace {

// Holds one command's port from its choice to its closing. open() chooses the port and then goes
// through reopen(), the same path recover() takes after a loss, so a port that comes back is set
// up as at the start. The settings chosen first stay in the link, which keeps recovery on the same
// name. Failures are raised as CliError, with the port service's own reason where it has one.
void Say(const std::string& text) {
    std::fprintf(stderr, "kestrum-cli: %s\n", text.c_str());
}

}  // namespace

std::string PortFailureOr(const std::string& otherwise) {
    const auto failure = serial::LastPortFailure();
    return failure ? serial::PortFailureText(*failure) : otherwise;
}

Connection::Connection(const ToolOptions& options) : options_(options) {
    link_.boardName = ChooseBoard(options.board, EnvironmentText(kBoardVariable));
}

Connection::~Connection() {
    serial::PortClose();
}

void Connection::choosePort() {
    // Settings already in the link mean the choice is made: a later call neither searches the
    // devices nor prints the notice again.
    if (!link_.portSettings.empty()) return;
    const PortChoice choice = ChoosePort(options_.port, EnvironmentText(kPortVariable),
                                         serial::FoundSerialDevices(options_.machineRoot));
    if (!choice.notice.empty()) Say(choice.notice);
    link_.portSettings = choice.portName + std::string(lab::kLineSettings);
}

std::string Connection::portText() const {
    return serial::DeviceNameOf(link_.portSettings);
}

void Connection::open() {
    choosePort();
    if (!reopen())
        throw CliError(kExitPortFailed, PortFailureOr(portText() + ": the port did not open"));
}

bool Connection::reopen() {
    if (!lab::OpenLinkPort(link_)) return false;
    // Needs the open port, so it comes after the open succeeded, and is done again after each
    // recovery.
    lab::SetStartUpLineLimits();
    return true;
}

bool Connection::recover(bool reconnect, const std::function<bool()>& stop) {
    const std::string why = PortFailureOr(portText() + ": the port was lost");
    if (!reconnect) throw CliError(kExitBoardFailed, why);
    Say(why + " (Ctrl-C ends the wait)");
    // Once the name stands again, a device that is not ready yet (udev still setting its
    // rights, the board still starting) is tried again at each check.
    bool nameCameBack = false;
    for (;;) {
        if (!SleepUnlessStopped(serial::kPresenceCheckMillis, stop)) return false;
        // Once true it stays true and LostPortIsBack() is not asked again, so a failed reopen()
        // leads straight to another try at the next check.
        nameCameBack = nameCameBack || serial::LostPortIsBack();
        if (nameCameBack && reopen()) {
            Say(portText() + " is back");
            return true;
        }
    }
}

}  // namespace cli
