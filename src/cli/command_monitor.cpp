// SPDX-License-Identifier: GPL-3.0-or-later
// monitor: what the board prints, until stopped.

#include "cli/commands.h"
#include "cli/connection.h"
#include "cli/monitor.h"

namespace cli {

int RunMonitor(const ToolOptions& options, const CommandArguments& arguments) {
    const MonitorOptions monitorOptions = MonitorOptionsOf(arguments);
    Connection connection(options);
    connection.open();
    return Monitor(connection, monitorOptions);
}

}  // namespace cli
