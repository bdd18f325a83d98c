// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <cctype>

namespace app {

namespace {

// A program file's name, as a file manager passes it: ends in .pbas, in any case.
bool IsProgramFileName(std::string_view arg) {
    constexpr std::string_view kExtension = ".pbas";
    // A bare ".pbas" is refused, as a name needs at least one character before the extension. The
    // test also keeps the subtraction below from wrapping around.
    if (arg.size() <= kExtension.size()) return false;
    const std::string_view end = arg.substr(arg.size() - kExtension.size());
    for (std::size_t i = 0; i < end.size(); ++i) {
        // std::tolower is undefined for a negative char, which a byte of a UTF-8 name may be,
        // hence the cast. "A.PBAS" passes.
        if (std::tolower(static_cast<unsigned char>(end[i])) != kExtension[i]) return false;
    }
    return true;
}

}  // namespace

// Reads from left to right and stops at the first argument it cannot take, keeping what was set
// before: "--version --foo a.pbas" gives version, an error about --foo and no program file.
CommandLine ParseCommandLine(std::span<const std::string_view> args) {
    CommandLine line;
    for (std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--user-settings") {
            line.userSettings = true;
        } else if (arg.starts_with('-')) {
            // Tested before the file name, so "-x.pbas" counts as an option and not as a program.
            line.error = "unknown option: " + std::string(arg);
            break;
        } else if (line.programFile.empty() && IsProgramFileName(arg)) {
            line.programFile = std::string(arg);
        } else {
            // A second program file ends up here too: "a.pbas b.pbas" keeps a.pbas in programFile
            // and reports b.pbas.
            line.error = "unexpected argument: " + std::string(arg);
            break;
        }
    }
    return line;
}

std::string UsageText() {
    return "Usage: kestrum [options] [PROGRAM.pbas]\n"
           "Builds programs for small byte-code interpreter boards, runs them over the serial\n"
           "line and measures with the boards. The settings file Kestrum.ini (the port and\n"
           "the board) is read at start and written at closing, in the folder kestrum is\n"
           "started in. A program file named after the options is opened at start, as\n"
           "Open opens it.\n"
           "\n"
#ifdef _WIN32
           "  --user-settings   keep Kestrum.ini in %APPDATA%\\Kestrum instead, making that\n"
           "                    folder when missing;\n"
#else
           "  --user-settings   keep Kestrum.ini in $XDG_CONFIG_HOME/kestrum (else in\n"
           "                    ~/.config/kestrum) instead, making that folder when missing;\n"
#endif
           "                    while it holds no Kestrum.ini yet, start on the built-in\n"
           "                    board SIM: with the board Pico\n"
           "  --version         show the version\n"
           "  --help            show this text\n";
}

}  // namespace app
