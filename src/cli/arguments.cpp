// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/arguments.h"

#include <algorithm>

#include "cli/cli_error.h"

namespace cli {
namespace {

// Takes the command line apart in two passes that share their helpers. The first reads the tool's
// options up to the first argument that is no option, takes that one as the command and hands on
// the rest unread. The second sorts that rest by the syntax of the command, so it can only run
// once the command is known. Both walk by an index that moves on when an option takes the next
// argument as its value. Bad input leaves either pass as a usage CliError, not as a partial
// result.
bool IsOption(std::string_view argument) {
    // The size test comes first, so argument[1] exists. Only a digit after the "-" makes a number:
    // "-.5" counts as an option.
    return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9');
}

// "--seconds=5" is taken as "--seconds" "5".
std::pair<std::string, std::optional<std::string>> SplitAtEquals(std::string_view argument) {
    // The first "=" splits, so "--output=a=b" gives "--output" and "a=b", and "--output=" an empty
    // value that still counts as given. Short options are not split.
    const std::size_t equals = argument.find('=');
    if (!argument.starts_with("--") || equals == std::string_view::npos)
        return {std::string(argument), std::nullopt};
    return {std::string(argument.substr(0, equals)), std::string(argument.substr(equals + 1))};
}

std::string TakeValue(std::string_view option, const std::optional<std::string>& attached,
                      const std::vector<std::string>& arguments, std::size_t& i) {
    if (attached) return *attached;
    if (i + 1 >= arguments.size()) FailUsage(std::string(option) + " needs a value");
    // Moves the caller's index onto the value, so that its loop does not read it again. The value
    // is taken as it stands, even when it begins with "-".
    return arguments[++i];
}

bool Contains(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void CheckPositionalCount(const CommandSyntax& syntax, std::size_t count) {
    const std::string command(syntax.command);
    if (count < syntax.fewestPositionals)
        FailUsage(command + " needs " + std::string(syntax.positionalName) + " (kestrum-cli " +
                  command + " --help)");
    // Both bounds are inclusive. kAnyNumber is the largest size_t, so no count exceeds it.
    if (count > syntax.mostPositionals)
        FailUsage(command + " takes " +
                  (syntax.mostPositionals == 0
                       ? std::string("no arguments")
                       : "at most " + std::to_string(syntax.mostPositionals) + " argument" +
                             (syntax.mostPositionals == 1 ? "" : "s")) +
                  " (kestrum-cli " + command + " --help)");
}

}  // namespace

std::optional<std::string> CommandArguments::value(std::string_view option) const {
    // An option given with an empty value is found here and differs from one not given.
    const auto found = values.find(std::string(option));
    if (found == values.end()) return std::nullopt;
    return found->second;
}

Invocation ParseInvocation(int argc, const char* const* argv) {
    // Skips the program's name; with argc 0 the range is empty instead of starting past the end.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    Invocation invocation;
    std::size_t i = 0;
    for (; i < arguments.size() && IsOption(arguments[i]); ++i) {
        const auto [option, attached] = SplitAtEquals(arguments[i]);
        if (option == "--port" || option == "-p") {
            invocation.options.port = TakeValue(option, attached, arguments, i);
        } else if (option == "--board" || option == "-b") {
            invocation.options.board = TakeValue(option, attached, arguments, i);
        } else if (option == "--root") {
            invocation.options.machineRoot = TakeValue(option, attached, arguments, i);
        } else if (option == "--help" || option == "-h") {
            invocation.options.help = true;
        } else if (option == "--version") {
            invocation.options.version = true;
        } else {
            FailUsage("unknown option " + option + " (kestrum-cli --help lists the options)");
        }
    }
    // Without a command, i already stands at the end and the arguments below stay empty.
    if (i < arguments.size()) invocation.command = arguments[i++];
    invocation.arguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                                arguments.end());
    return invocation;
}

CommandArguments ParseCommandArguments(const CommandSyntax& syntax,
                                       const std::vector<std::string>& arguments) {
    CommandArguments parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (!IsOption(arguments[i])) {
            parsed.positionals.push_back(arguments[i]);
            continue;
        }
        const auto [option, attached] = SplitAtEquals(arguments[i]);
        if (option == "--help" || option == "-h") {
            parsed.help = true;
        } else if (Contains(syntax.flags, option) && !attached) {
            // A flag with a value attached, such as "--monitor=yes", does not get here and is
            // refused below.
            parsed.flags.insert(option);
        } else if (Contains(syntax.valueOptions, option)) {
            // A repeated option overwrites its earlier value: the last one counts.
            parsed.values[option] = TakeValue(option, attached, arguments, i);
        } else {
            FailUsage("unknown option " + option + " for " + std::string(syntax.command) +
                      " (kestrum-cli " + std::string(syntax.command) + " --help)");
        }
    }
    if (!parsed.help) CheckPositionalCount(syntax, parsed.positionals.size());
    return parsed;
}

}  // namespace cli
