// SPDX-License-Identifier: GPL-3.0-or-later
// The commands: their syntax, a line for the tool's help, and their own help texts.

#include <array>
#include <string>

#include "cli/commands.h"
#include "cli/mode_words.h"

namespace cli {
namespace {

// The modes are named as the plot mode table has them.
const std::string kSampleHelp =
    "Usage: kestrum-cli sample MODE [--count N] [--interval SECONDS] [--output FILE]\n"
    "MODE is " +
    ModeWordList() +
    ". Takes the samples\n"
    "as the plot mode takes them (the same requests, discards and schedule) and writes them\n"
    "as CSV in the format of \"Save samples...\", a row as each comes. A value the board\n"
    "did not answer within the read time-out leaves its field empty; then it says on\n"
    "standard error how many samples went unanswered and exits with 1 (0 only when every\n"
    "sample was answered). A write that fails (a full disk, a pipe whose reader went away)\n"
    "ends it with exit code 4 and the reason.\n"
    "  --count N           samples to take (default: one sweep of the mode); 0 runs until\n"
    "                      Ctrl-C, SIGTERM or SIGHUP, which end it with every row taken\n"
    "                      written; the rows are flushed at least once a second\n"
    "  --interval SECONDS  time per sample of a timed mode (default 0.004, as 0,2 s/div)\n"
    "  --output FILE       write the rows into FILE instead of standard output\n"
    "  --no-reconnect      exit with 1 as soon as the port is lost, instead of waiting for\n"
    "                      it\n";

// Each row pairs what a command accepts with the function that runs it: its name, flags, options
// that take a value, least and greatest number of positionals, and what the positional is called.
// Option names must match what the handlers ask for, as "--count" in RunSample. RunProgram,
// RunEeprom, RunList, RunSample and RunWave take positionals.front() without a test, hence their
// minimum of 1. The sample row only views kSampleHelp, so that string must stay defined above the
// table to be built first. A size above the number of rows would leave entries whose run is null.
const std::array<Command, 11> kCommands = {{
    {{"ports", {"--json"}, {}, 0, 0},
     "list the serial devices found",
     "Usage: kestrum-cli ports [--json]\n"
     "Lists the serial devices of this machine as kestrum-ports does: the COMn name that opens\n"
     "each now, its device, the name that stays when it comes back, and what it is.\n"
     "  --json   one JSON array of objects: name, device, by_id, stable_name, vendor_id,\n"
     "           product_id, serial_number, manufacturer, product, description\n",
     RunPorts},
    {{"run", {"--monitor", "--timestamp", "--no-reconnect"}, {"--seconds"}, 1, 1, "FILE.pbas"},
     "download a program and run it (Run)",
     "Usage: kestrum-cli run FILE.pbas [--monitor [--timestamp] [--seconds S] [--no-reconnect]]\n"
     "Reads the program file as Open does, resolves its labels and downloads it as Run does:\n"
     "the port opened, DTR on for \"Pico\" and off otherwise, RTS off, 200 ms, then \"p\", the\n"
     "count of code lines and each instruction word, with Run's pauses.\n"
     "  --monitor        go on as the monitor command: the first second's output is\n"
     "                   discarded, as in the window, then what the program prints\n"
     "  --timestamp      put the local time (HH:MM:SS.mmm) before each line\n"
     "  --seconds S      stop after S seconds (else at Ctrl-C, SIGTERM or SIGHUP)\n"
     "  --no-reconnect   exit with 1 when the port is lost, instead of waiting for it to\n"
     "                   come back under the same name\n",
     RunProgram},
    {{"eeprom", {}, {}, 1, 1, "FILE.pbas"},
     "store a program in the board's EEPROM (EEPROM)",
     "Usage: kestrum-cli eeprom FILE.pbas\n"
     "Reads the program file as Open does and downloads it into the board's EEPROM as the\n"
     "EEPROM button does: \"e\", the count and the words, with its pauses.\n",
     RunEeprom},
    {{"stop", {}, {}, 0, 0},
     "halt the board's program (Stop)",
     "Usage: kestrum-cli stop\nSends the Stop button's \"I\".\n",
     RunStop},
    {{"go", {}, {}, 0, 0},
     "let the board's program go on (Go)",
     "Usage: kestrum-cli go\nSends the Go button's \"J\".\n",
     RunGo},
    {{"monitor", {"--timestamp", "--no-reconnect"}, {"--seconds"}, 0, 0},
     "print what the board prints",
     "Usage: kestrum-cli monitor [--timestamp] [--seconds S] [--no-reconnect]\n"
     "Prints what the board prints, a carriage return as a line end, until Ctrl-C, SIGTERM,\n"
     "SIGHUP or S seconds. A lost port is waited for until it stands again under the same name, as "
     "the\n"
     "window waits for it (a pseudo-terminal's own path and SIM never come back).\n"
     "  --timestamp      put the local time (HH:MM:SS.mmm) before each line\n"
     "  --seconds S      stop after S seconds (else at Ctrl-C, SIGTERM or SIGHUP)\n"
     "  --no-reconnect   exit with 1 when the port is lost, instead of waiting for it to\n"
     "                   come back under the same name\n",
     RunMonitor},
    {{"read", {}, {}, 1, kAnyNumber, "NAME"},
     "read registers, analogue inputs or the pins",
     "Usage: kestrum-cli read NAME...\n"
     "NAME is A, B, C, D, AD0, AD1, AD2 or PIN, in any case. Asks for each with the readout's\n"
     "request and prints one line each as the readout shows it (\"AD0=200\", \"Pin=255\"), in\n"
     "the order given. A board that does not answer within the read time-out (1.2 s) ends it\n"
     "with exit code 1.\n",
     RunRead},
    {{"set", {}, {}, 1, kAnyNumber, "NAME=VALUE"},
     "set registers, port bits or PWM outputs",
     "Usage: kestrum-cli set NAME=VALUE...\n"
     "NAME is A, B, C, D, Pout, Pdir, Pullup, Pulldown, PWM1 or PWM2 (any case); VALUE a number\n"
     "in the editor's notation: 17, -5, 0x1F, 0b101. Sends each as the lab panel's setter\n"
     "button does (\"R31\" and CR for A=0x1F), in the order given; all are checked first.\n",
     RunSet},
    {{"sample", {"--no-reconnect"}, {"--count", "--interval", "--output"}, 1, 1, "MODE"},
     "take samples as a plot mode does, as CSV",
     kSampleHelp,
     RunSample},
    {{"wave", {}, {}, 1, 1, "sin|rect|tri|FILE.dat"},
     "load a waveform into the signal generator",
     "Usage: kestrum-cli wave sin|rect|tri|FILE.dat\n"
     "Loads the signal generator's sine, rectangle or triangle, or the 256 values of a data\n"
     "file, as [Sin], [Rect], [Tri] and [Dat] do: \"Q\" and 257 values, 1 ms apart.\n",
     RunWave},
    {{"list", {}, {}, 1, 1, "FILE.pbas"},
     "show a program's resolved lines and words (no board)",
     "Usage: kestrum-cli list FILE.pbas\n"
     "Reads the program file as Open does, resolves its labels and prints each line after the\n"
     "address and the instruction word (hexadecimal) that a download sends for it.\n",
     RunList},
}};

}  // namespace

// The span views the table itself, which lives as long as the program, so a caller may keep it and
// the Command pointers taken from it. Rows come in the order they are written above, so moving a
// row changes the order in which a caller walking the span meets it.
std::span<const Command> Commands() {
    // The array turns into a span of its 11 elements by itself; nothing is copied, and the length
    // follows the array's size when a command is added.
    return kCommands;
}

// Walks the table from the top and compares whole names, case included, unlike the register names
// of read and set: "run" gives the second row, while "Run" and "mon" find nothing. The pointer
// returned leads into the table, so the caller must not delete it, and it stays valid until the
// program ends.
const Command* FindCommand(std::string_view name) {
    // The loop variable has to be a reference: the address returned below must be that of the
    // table's element, not of a copy that ends with the loop pass. Should two rows share a name,
    // the upper one is found and the lower one cannot be reached.
    for (const Command& command : kCommands)
        if (command.syntax.command == name) return &command;
    // Null is how an unknown name is told, with no error raised here, so a caller has to test the
    // pointer before it reads the syntax, the help or run through it.
    return nullptr;
}

}  // namespace cli
