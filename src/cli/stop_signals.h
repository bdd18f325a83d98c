// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ctrl-C (SIGINT), SIGTERM and SIGHUP (its terminal closed) end a running command the way its
// own end does: the monitor stops printing, a logger writes out every row it has taken and
// closes its file. The handlers only note the signal; the command's loops look at the note
// between their steps.

namespace cli {

void CatchStopSignals();
bool StopSignalled();

}  // namespace cli
