// SPDX-License-Identifier: GPL-3.0-or-later
// wave: the signal generator's [Sin], [Rect], [Tri] and [Dat] downloads.

#include <array>

#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/connection.h"
#include "cli/input_files.h"
#include "lab/signal_generator.h"

namespace cli {
namespace {

struct WaveName {
    std::string_view name;
    lab::Waveform waveform;
};

constexpr std::array<WaveName, 3> kWaveNames = {{
    {"sin", lab::Waveform::Sine},
    {"rect", lab::Waveform::Rectangle},
    {"tri", lab::Waveform::Triangle},
}};

}  // namespace

// A built-in wave by its name; anything else is a data file, read before the port opens.
int RunWave(const ToolOptions& options, const CommandArguments& arguments) {
    const std::string& name = arguments.positionals.front();
    lab::Waveform waveform = lab::Waveform::DataTable;
    editor::DataTable table{};
    bool builtIn = false;
    for (const WaveName& entry : kWaveNames) {
        if (entry.name == name) {
            waveform = entry.waveform;
            builtIn = true;
        }
    }
    if (!builtIn) table = ReadDataTable(name);
    Connection connection(options);
    connection.open();
    if (!lab::SendWaveform(waveform, table, {}))
        throw CliError(kExitBoardFailed,
                       PortFailureOr(connection.portText() + ": the board took no data"));
    return kExitDone;
}

}  // namespace cli
