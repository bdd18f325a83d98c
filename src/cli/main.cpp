// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-cli: the board from the command line. No exception leaves main: every failure
// becomes one line "kestrum-cli: ..." on standard error and its exit code.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/process_setup.h"
#include "cli/stop_signals.h"
#include "cli/virtual_board_line.h"
#include "editor/editing.h"
#include "editor/number_notation.h"
#include "serial/clock.h"
#include "serial/port_services.h"
#include "serial/sleep_precision.h"

namespace {

// Takes a command line to one exit code. main sets up the process, installs the port services with
// the virtual board behind them and hands the arguments to Run, which parses the tool's own
// options, finds the command and parses the rest against that command's syntax before running it.
// Failures travel up as exceptions, which main turns into a message and a code. The two help texts
// frame the rows that PrintToolHelp builds from the command table.
constexpr const char* kToolHelpTop =
    "Usage: kestrum-cli [--port PORT] [--board BOARD] COMMAND [ARGUMENTS]\n"
    "The board from the command line: each command sends exactly what the window's own\n"
    "button or field sends for the same action.\n"
    "\n"
    "Options:\n"
    "  --port PORT    (-p) the port as the port box takes it, with or without its colon:\n"
    "                 COM3, /dev/ttyACM0, ttyUSB0, a /dev/serial/by-id name, SIM (the\n"
    "                 built-in virtual board). Else $KESTRUM_PORT; else the one USB serial\n"
    "                 device found (said on standard error); several or none: exit 3 with\n"
    "                 the candidates\n"
    "  --board BOARD  (-b) Pico, Nano, Tiny or CH32 (else $KESTRUM_BOARD, else Pico); it\n"
    "                 decides DTR, as the board box does\n"
    "  --root DIR     read /sys and /dev under DIR (for testing)\n"
    "  --version      show the version\n"
    "  --help         (-h) show this text; COMMAND --help shows the command's\n"
    "\n"
    "Commands:\n";

constexpr const char* kToolHelpBottom =
    "\n"
    "Exit codes: 0 done; 1 the board did not answer or was lost; 2 usage error (unknown\n"
    "command, option or name, bad value); 3 the port cannot be opened; 4 a file cannot be read\n"
    "or written, or is no program or data file. Errors go to standard error as one line,\n"
    "results to standard output.\n";

// The rows come from cli::Commands(), so a command in that table shows up without an edit to the
// help texts. Names are padded to nine columns; a longer one pushes its own summary to the right.
void PrintToolHelp() {
    std::fputs(kToolHelpTop, stdout);
    for (const cli::Command& command : cli::Commands()) {
        const std::string name(command.syntax.command);
        const std::string summary(command.summary);
        std::printf("  %-9s %s\n", name.c_str(), summary.c_str());
    }
    std::fputs(kToolHelpBottom, stdout);
}

// Once the line has parsed, --version wins over --help, and both are answered before the command
// is looked up, so neither needs a command that exists.
int Run(int argc, const char* const* argv) {
    const cli::Invocation invocation = cli::ParseInvocation(argc, argv);
    if (invocation.options.version) {
        std::printf("kestrum-cli %s\n", KESTRUM_VERSION);
        return cli::kExitDone;
    }
    if (invocation.options.help || invocation.command.empty()) {
        if (!invocation.options.help) cli::FailUsage("no command given (kestrum-cli --help)");
        PrintToolHelp();
        return cli::kExitDone;
    }
    const cli::Command* command = cli::FindCommand(invocation.command);
    // FailUsage must not return here: the null pointer would be dereferenced just below.
    if (command == nullptr)
        cli::FailUsage("unknown command \"" + invocation.command + "\" (kestrum-cli --help)");
    const cli::CommandArguments arguments =
        cli::ParseCommandArguments(command->syntax, invocation.arguments);
    if (arguments.help) {
        const std::string help(command->help);
        std::fputs(help.c_str(), stdout);
        return cli::kExitDone;
    }
    return command->run(invocation.options, arguments);
}

void Report(const std::string& message) {
    // Flushing first keeps results already printed ahead of the error line when both streams go to
    // the same place.
    std::fflush(stdout);
    std::fprintf(stderr, "kestrum-cli: %s\n", message.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    serial::ClockReset();
    serial::AskForFineSleeps();
    cli::CatchStopSignals();
    cli::KeepOutputBytesAsWritten();
    // "SIM" is the virtual board in this process, started on its first open.
    cli::VirtualBoardLine virtualBoard;
    // The installed hook holds a reference to virtualBoard, so the board is declared first and
    // thereby destroyed after the services.
    const serial::ScopedPortServices services(cli::WithVirtualBoard({}, virtualBoard));
    try {
        const std::vector<std::string> arguments = cli::Utf8Arguments(argc, argv);
        // These pointers borrow the strings in `arguments`, which must stay unchanged while Run
        // works. Unlike argv, the array has no closing null pointer, so readers must go by the
        // count.
        std::vector<const char*> pointers;
        for (const std::string& argument : arguments)
            pointers.push_back(argument.c_str());
        return Run(static_cast<int>(pointers.size()), pointers.data());
    } catch (const cli::CliError& error) {
        Report(error.what());
        return error.code();
    } catch (const editor::ConversionError& error) {
        Report(error.what());
        return cli::kExitFileFailed;
    } catch (const editor::LabelRangeError& error) {
        Report(error.what());
        return cli::kExitFileFailed;
    } catch (const std::exception& error) {
        // Handlers are tried in order, so this general one has to stay below those with exit codes
        // of their own. Whatever reaches it counts as a board failure.
        Report(error.what());
        return cli::kExitBoardFailed;
    } catch (...) {
        Report("an unknown failure");
        return cli::kExitBoardFailed;
    }
}
