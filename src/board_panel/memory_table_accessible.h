// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data memory as assistive technology sees it: a table of 16 rows (addresses 00 to F0)
// and 16 columns (+0 to +F) whose cells are named with their address and hold their byte in
// hexadecimal, as the grid shows them; the cell that [B+] reads and writes is the selected one.

namespace board_panel {

// Tells Qt's accessibility how to present every MemoryGrid; safe to call more than once.
void InstallMemoryTableAccessible();

}  // namespace board_panel
