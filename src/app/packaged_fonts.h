// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's font. On Linux it is the system's (DejaVu Sans on a fresh Debian), which the
// layout of the windows is measured with. Windows has no DejaVu Sans and its own fonts are
// of other widths (wine's stand-in is a serif one), so kestrum.exe brings the faces it is laid
// out with, in the folder fonts\ beside it, and takes DejaVu Sans at the system's size for its
// windows.

namespace app {

// Called once the application object exists, before any window is made. Nothing happens
// where the fonts are the system's, or where the folder holds none.
void UsePackagedFonts();

}  // namespace app
