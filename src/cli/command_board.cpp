// SPDX-License-Identifier: GPL-3.0-or-later
// stop, go, read and set: the Stop and Go buttons, the readout's requests and the lab
// panel's setters.

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/connection.h"
#include "cli/option_values.h"
#include "cli/text_case.h"
#include "device/download.h"
#include "device/protocol.h"
#include "lab/readout.h"
#include "lab/setters.h"
#include "serial/port.h"

namespace cli {
namespace {

struct SetterName {
    std::string_view name;
    lab::Setter setter;
};

constexpr std::array<SetterName, 10> kSetterNames = {{
    {"A", lab::Setter::RegisterA},
    {"B", lab::Setter::RegisterB},
    {"C", lab::Setter::RegisterC},
    {"D", lab::Setter::RegisterD},
    {"Pout", lab::Setter::PortOutput},
    {"Pdir", lab::Setter::PortDirection},
    {"Pullup", lab::Setter::Pullups},
    {"Pulldown", lab::Setter::Pulldowns},
    {"PWM1", lab::Setter::Pwm1},
    {"PWM2", lab::Setter::Pwm2},
}};

// The readout's row of "A" ... "AD2", "PIN".
const lab::ReadoutRow& ReadoutRowNamed(const std::string& name) {
    for (const lab::ReadoutRow& row : lab::kReadoutRows)
        if (SameLettersIgnoringCase(row.name(), name)) return row;
    FailUsage("unknown name \"" + name + "\" for read (A, B, C, D, AD0, AD1, AD2 or PIN)");
}

lab::Setter SetterNamed(const std::string& name) {
    for (const SetterName& entry : kSetterNames)
        if (SameLettersIgnoringCase(entry.name, name)) return entry.setter;
    FailUsage("unknown name \"" + name +
              "\" for set (A, B, C, D, Pout, Pdir, Pullup, Pulldown, PWM1 or PWM2)");
}

// "A=0x1F" taken apart; the value must be a number in the editor's notation.
std::pair<lab::Setter, std::string> Setting(const std::string& argument) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos) FailUsage("\"" + argument + "\" is no NAME=VALUE");
    const lab::Setter setter = SetterNamed(argument.substr(0, equals));
    std::string value = argument.substr(equals + 1);
    if (!IsNumberText(value))
        FailUsage("bad value \"" + value + "\" in \"" + argument +
                  "\" (a number such as 17, -5, 0x1F or 0b101)");
    return {setter, value};
}

// A command on the line went out, or the board took no data: the reason and exit code 1.
void CheckTaken(bool taken, const Connection& connection) {
    if (!taken)
        throw CliError(kExitBoardFailed,
                       PortFailureOr(connection.portText() + ": the board took no data"));
}

}  // namespace

int RunStop(const ToolOptions& options, const CommandArguments& /*arguments*/) {
    Connection connection(options);
    connection.open();
    device::StopProgram();
    CheckTaken(!serial::LastPortFailure(), connection);
    return kExitDone;
}

int RunGo(const ToolOptions& options, const CommandArguments& /*arguments*/) {
    Connection connection(options);
    connection.open();
    device::GoProgram();
    CheckTaken(!serial::LastPortFailure(), connection);
    return kExitDone;
}

// The readout's exchange for the rows named, in the order given: both queues purged, then
// each row's letter alone and its answer read.
int RunRead(const ToolOptions& options, const CommandArguments& arguments) {
    std::vector<const lab::ReadoutRow*> rows;
    for (const std::string& name : arguments.positionals)
        rows.push_back(&ReadoutRowNamed(name));
    Connection connection(options);
    connection.open();
    serial::PortPurge();
    for (const lab::ReadoutRow* row : rows) {
        const std::optional<int> value = device::Ask(row->letter);
        if (!value) throw CliError(kExitBoardFailed, PortFailureOr("no answer from the board"));
        std::printf("%s\n", lab::ReadoutText(*row, *value).c_str());
        std::fflush(stdout);
    }
    return kExitDone;
}

// Each setter as its button sends it, in the order given; every setting is checked before
// the first goes out.
int RunSet(const ToolOptions& options, const CommandArguments& arguments) {
    std::vector<std::pair<lab::Setter, std::string>> settings;
    for (const std::string& argument : arguments.positionals)
        settings.push_back(Setting(argument));
    Connection connection(options);
    connection.open();
    for (const auto& [setter, value] : settings)
        CheckTaken(lab::SendSetter(setter, value, connection.link()), connection);
    return kExitDone;
}

}  // namespace cli
