// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of kestrum-cli, one function each, in files of their own. Each takes the
// tool's options and its own arguments, prints its results on standard output and raises
// CliError for what goes wrong; it returns the exit code.

#include <span>
#include <string_view>

#include "cli/arguments.h"

namespace cli {

using CommandRun = int (*)(const ToolOptions& options, const CommandArguments& arguments);

struct Command {
    CommandSyntax syntax;
    std::string_view summary;  // one line for the tool's --help
    std::string_view help;     // the command's --help
    CommandRun run;
};

std::span<const Command> Commands();
const Command* FindCommand(std::string_view name);

int RunPorts(const ToolOptions& options, const CommandArguments& arguments);
int RunProgram(const ToolOptions& options, const CommandArguments& arguments);
int RunEeprom(const ToolOptions& options, const CommandArguments& arguments);
int RunList(const ToolOptions& options, const CommandArguments& arguments);
int RunStop(const ToolOptions& options, const CommandArguments& arguments);
int RunGo(const ToolOptions& options, const CommandArguments& arguments);
int RunMonitor(const ToolOptions& options, const CommandArguments& arguments);
int RunRead(const ToolOptions& options, const CommandArguments& arguments);
int RunSet(const ToolOptions& options, const CommandArguments& arguments);
int RunSample(const ToolOptions& options, const CommandArguments& arguments);
int RunWave(const ToolOptions& options, const CommandArguments& arguments);

}  // namespace cli
