// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where "Kestrum.ini" is read at start-up and written at closing. Normally in the working
// folder, as always. Started with --user-settings (so from the desktop menu, whose working
// folder is the home folder), the application keeps it in the user's configuration folder
// instead: $XDG_CONFIG_HOME/kestrum when that variable holds an absolute path, else
// ~/.config/kestrum (on Windows %APPDATA%\Kestrum). main chooses once, before the main
// window is built.

#include <optional>
#include <string>
#include <string_view>

#include "app/settings_file.h"

namespace app {

// The path the main window reads and writes: "Kestrum.ini" in the working folder until
// UseSettingsFile chooses another.
const std::string& SettingsFilePath();
void UseSettingsFile(std::string path);

#ifdef _WIN32
// The user's settings folder from the value of APPDATA: "<APPDATA>\Kestrum" when it is an
// absolute path (settings_location_windows.cpp), else empty.
std::string UserSettingsFolder(std::string_view appData);
#else
// The user's settings folder from the values of XDG_CONFIG_HOME and HOME (empty when unset):
// "<XDG_CONFIG_HOME>/kestrum" when it is an absolute path, else "<HOME>/.config/kestrum";
// empty when neither is an absolute path.
std::string UserSettingsFolder(std::string_view xdgConfigHome, std::string_view home);
#endif

// The user's settings folder as the environment names it: from XDG_CONFIG_HOME and HOME (on
// Windows from APPDATA); empty when it names none.
std::string EnvironmentSettingsFolder();

// Creates the folder and each missing folder above it, readable by the user alone (0700),
// as configuration folders are made. Empty when the folder exists afterwards, else the
// reason ("<folder>: <system's reason>"). A file in its place is no folder.
std::string MakeSettingsFolder(const std::string& folder);

// For --user-settings: chooses the settings file in the user's settings folder (named by
// the environment; without HOME, by the user's account) and makes that folder when missing.
// Returns what went wrong, or empty. When no folder can be named, the working folder's file
// stays chosen; when the folder cannot be made, its file is chosen all the same, so the
// boxes start empty and closing reports that the file cannot be written.
std::string UseUserSettings();

// What the user's first start shows, while there is no settings file in the user's folder
// yet: the built-in virtual board on the port "SIM:" and the board "Pico", so that the first
// thing a user sees from the menu is a working board.
inline constexpr std::string_view kFirstStartPort = "SIM:";
inline constexpr std::string_view kFirstStartBoard = "Pico";

// What start-up reads: the chosen settings file as ReadSettingsFile reads it. When the
// user's settings file was chosen (UseUserSettings) and nothing is there yet, the first
// start's port and board; a file that is there but does not open still gives nothing, and
// the working folder's file (the plain start) gives nothing when it is missing.
std::optional<Settings> ReadStartSettings();

}  // namespace app
