// SPDX-License-Identifier: GPL-3.0-or-later
// run, eeprom and list: a program file read as Open reads it, downloaded as Run or EEPROM
// download it, or listed with its words.

#include <cstdio>
#include <optional>

#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/connection.h"
#include "cli/input_files.h"
#include "cli/monitor.h"
#include "device/download.h"
#include "device/output_text.h"

namespace cli {
namespace {

// Button62Click or Button63Click on the program, with the chosen port and board.
void Download(device::DownloadKind kind, const editor::ProgramList& program,
              Connection& connection) {
    connection.choosePort();
    device::PlainOutputLine echo;  // the download's numbers, which the window flashes
    const bool finished = device::RunDownload(kind, program, connection.link(), echo);
    if (!finished)
        throw CliError(kExitBoardFailed, "the download broke off: " +
                                             PortFailureOr(connection.portText() + ": lost"));
    if (connection.link().downloadFailed)
        throw CliError(kExitPortFailed, echo.reason().empty()
                                            ? connection.portText() + ": the port did not open"
                                            : echo.reason().text());
}

int DownloadCommand(device::DownloadKind kind, const ToolOptions& options,
                    const CommandArguments& arguments) {
    const editor::VectorProgramList program = ReadProgram(arguments.positionals.front());
    const bool monitor = arguments.has("--monitor");
    // Options are read before the download, so that a bad one sends nothing.
    const MonitorOptions monitorOptions = MonitorOptionsOf(arguments);
    Connection connection(options);
    Download(kind, program, connection);
    if (!monitor) return kExitDone;
    return Monitor(connection, monitorOptions);
}

}  // namespace

int RunProgram(const ToolOptions& options, const CommandArguments& arguments) {
    return DownloadCommand(device::DownloadKind::Run, options, arguments);
}

int RunEeprom(const ToolOptions& options, const CommandArguments& arguments) {
    return DownloadCommand(device::DownloadKind::Eeprom, options, arguments);
}

// "00  2301  0x2301 Goto L1": the address and the word of each code line before its text;
// other lines (labels) with blank columns.
int RunList(const ToolOptions& /*options*/, const CommandArguments& arguments) {
    const editor::VectorProgramList program = ReadProgram(arguments.positionals.front());
    int address = 0;
    for (int i = 1; i + 1 < program.count(); ++i) {
        const std::string line = program.line(i);
        const std::optional<std::int32_t> word = device::InstructionWord(line);
        if (word) {
            std::printf("%02X  %04X  %s\n", static_cast<unsigned>(address++),
                        static_cast<std::uint32_t>(*word), line.c_str());
        } else {
            std::printf("        %s\n", line.c_str());
        }
    }
    return kExitDone;
}

}  // namespace cli
