// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The link a command talks over: the port chosen (port_choice.h), opened as the window opens
// it at start-up (DTR for the board, then the start-up queue sizes and timeouts; no board
// profile is applied, so no byte goes out that the command does not send). "SIM" is the
// virtual board that the program's port services start on its first open
// (virtual_board_line.h).
//
// A port that is lost on the way is waited for as the window waits for it: until a device
// stands under the same name anew (never another one, nor an old link that resolves again),
// which is then reopened the same way.

#include <functional>
#include <string>

#include "cli/arguments.h"
#include "device/link_state.h"

namespace cli {

class Connection {
  public:
    explicit Connection(const ToolOptions& options);  // raises CliError for an unknown board
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    device::LinkState& link() { return link_; }
    // Chooses the port (said on standard error when found rather than named) and puts its
    // settings into the link; raises CliError (port) when none can be chosen.
    void choosePort();
    // choosePort, then opens it; raises CliError (port) naming the port and why.
    void open();
    // The text the port is shown by in messages ("SIM", "/dev/ttyACM0").
    std::string portText() const;

    // The held port went away. Says so; with `reconnect` false raises CliError (board).
    // Otherwise waits, checking a few times a second, until the port stands again under its
    // name and reopens it (saying so), trying again while the device there does not open
    // yet; false when a stop signal or `stop` came first.
    bool recover(bool reconnect, const std::function<bool()>& stop);

  private:
    bool reopen();

    ToolOptions options_;
    device::LinkState link_;
};

// "/dev/ttyUSB0: Input/output error" for the port service's last failure, or `otherwise`.
std::string PortFailureOr(const std::string& otherwise);

}  // namespace cli
