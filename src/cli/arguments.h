// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line: the tool's options, the command and the command's own arguments.
//
//     kestrum-cli [--port PORT] [--board BOARD] COMMAND [ARGUMENTS]
//
// Each command states the flags and the options with a value it takes; anything else that
// begins with "-" is refused (a lone "-" and negative numbers such as "-5" are arguments).

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct ToolOptions {
    std::optional<std::string> port;   // --port, -p
    std::optional<std::string> board;  // --board, -b
    std::string machineRoot = "/";     // --root: /sys and /dev read under it (tests)
    bool help = false;
    bool version = false;
};

struct Invocation {
    ToolOptions options;
    std::string command;  // empty when none was given
    std::vector<std::string> arguments;
};

// Raises CliError (usage) for an unknown option or one without its value.
Invocation ParseInvocation(int argc, const char* const* argv);

// A command's arguments, taken apart by what the command accepts.
struct CommandArguments {
    std::vector<std::string> positionals;
    std::set<std::string> flags;
    std::map<std::string, std::string> values;
    bool help = false;

    bool has(std::string_view flag) const { return flags.contains(std::string(flag)); }
    std::optional<std::string> value(std::string_view option) const;
};

struct CommandSyntax {
    std::string_view command;
    std::vector<std::string_view> flags;         // "--monitor"
    std::vector<std::string_view> valueOptions;  // "--seconds"
    std::size_t fewestPositionals = 0;
    std::size_t mostPositionals = 0;               // kAnyNumber for no limit
    std::string_view positionalName = "ARGUMENT";  // for the message of a missing one
};
inline constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

// Raises CliError (usage) for an option the command does not take, a missing value, or too
// few or too many arguments ("--help" is always taken and skips the count check).
CommandArguments ParseCommandArguments(const CommandSyntax& syntax,
                                       const std::vector<std::string>& arguments);

}  // namespace cli
