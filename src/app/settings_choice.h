// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Between the choice of the settings file, which every system makes alike
// (settings_choice.cpp), and what each system's files say (settings_location.cpp,
// settings_location_windows.cpp).

#include <string>

namespace app {

// Chooses `path`, in the user's settings folder, as UseUserSettings does: start-up then takes
// nothing there for the user's first start.
void UseUsersOwnSettingsFile(std::string path);

// Nothing at all at the path: no file, no folder, not even a dangling link or something the
// user may not look at (each system's file).
bool NothingAt(const std::string& path);

}  // namespace app
