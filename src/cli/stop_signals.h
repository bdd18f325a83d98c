// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ctrl-C (SIGINT) and SIGTERM end a running command the way its own end does: the monitor
// stops printing, a logger writes out what it has and closes its file. The handlers only
// note the signal; the command's loops look at the note between their steps.

namespace cli {

void CatchStopSignals();
bool StopSignalled();

}  // namespace cli
