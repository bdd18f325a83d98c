// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which port and which board a command talks to.
//
// The port: --port, else $KESTRUM_PORT, else the one USB serial device of the machine, by
// the name that stays when it comes back (said on standard error); with none or several
// found, nothing is picked: the command fails with the list of candidates. A name is taken
// as the port box takes it, with or without its trailing colon ("COM3", "/dev/ttyACM0:",
// "ttyUSB0", a by-id path, "SIM").
//
// The board: --board, else $KESTRUM_BOARD, else "Pico"; one of the four board names in any
// case, given back as the board box names it.

#include <optional>
#include <string>
#include <vector>

#include "serial/stable_port_names.h"

namespace cli {

inline constexpr const char* kPortVariable = "KESTRUM_PORT";
inline constexpr const char* kBoardVariable = "KESTRUM_BOARD";
inline constexpr const char* kDefaultBoard = "Pico";

struct PortChoice {
    std::string portName;  // as the port box holds it: "SIM:", "/dev/ttyACM0:"
    std::string notice;    // for standard error when the port was found, not named
};

// `named` is --port, `fromEnvironment` $KESTRUM_PORT (empty counts as unset). Raises
// CliError (port) when neither names one and not exactly one USB serial device is found.
PortChoice ChoosePort(const std::optional<std::string>& named,
                      const std::optional<std::string>& fromEnvironment,
                      const std::vector<serial::FoundSerialDevice>& found);

// Raises CliError (usage) for a name that is no board's.
std::string ChooseBoard(const std::optional<std::string>& named,
                        const std::optional<std::string>& fromEnvironment);

// The variable's text; none when it is unset or empty.
std::optional<std::string> EnvironmentText(const char* variable);

}  // namespace cli
