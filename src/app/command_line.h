// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options of kestrum. They are read before the application object is built, so --help,
// --version and a wrong option are answered on a machine without a display.

#include <span>
#include <string>
#include <string_view>

namespace app {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool userSettings = false;  // --user-settings: settings_location.h
    std::string programFile;    // a program to open at start: one argument ending in .pbas
    std::string error;          // not empty: the arguments were not understood
};

CommandLine ParseCommandLine(std::span<const std::string_view> args);  // without argv[0]
std::string UsageText();

}  // namespace app
