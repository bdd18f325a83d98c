// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the board prints, on standard output as it comes: the window's output terminal
// (device/output_terminal.h) read as often as the board sends, a carriage return ended as a
// line, optionally each line after a time stamp. It runs until a stop signal or the given
// seconds; a lost port is waited for (or, without reconnecting, ends it with exit code 1).

#include <optional>

#include "cli/arguments.h"
#include "cli/connection.h"

namespace cli {

struct MonitorOptions {
    bool timestamp = false;
    std::optional<double> seconds;
    bool reconnect = true;
};

MonitorOptions MonitorOptionsOf(const CommandArguments& arguments);

// Prints until the end; after a download (link.freshRun) it first discards what the board
// printed and waits a second, as the window's output line does (reading what came rather
// than purging the port, which could drop download bytes the board has not taken yet).
int Monitor(Connection& connection, const MonitorOptions& options);

}  // namespace cli
