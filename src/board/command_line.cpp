// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/command_line.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace board {

namespace {

// Turns the argument list into a CommandLine in one pass from left to right. Plain flags set their
// field directly; an option with a value takes the argument after it, which ApplyValue stores,
// passing numbers through parsers that leave the target untouched on failure. The first problem
// puts a message in error and ends the pass, so what was set before it stays set. SplitPlayedFile
// works apart from that pass and takes a file-and-column text to pieces.
template <typename T>
bool ParseValue(std::string_view text, T& value) {
    T parsed{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Both tests are needed: from_chars stops at the first character it cannot use, so "12x" gives
    // 12 without an error and only the end pointer shows the leftover. Empty text, a leading plus
    // or blank, and a number out of range for T fail through ec.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

bool ParseSeconds(std::string_view text, double& seconds) {
    double parsed = 0;
    // from_chars reads "nan" as a double, and both range comparisons are false for it, so isfinite
    // has to refuse it. "0.5" passes, "0" and "-1" do not, and 1e7 itself is still accepted.
    if (!ParseValue(text, parsed) || !std::isfinite(parsed) || parsed <= 0 || parsed > 1e7) {
        return false;
    }
    seconds = parsed;
    return true;
}

// Applies an option that takes a value; false when the value is not understood.
bool ApplyValue(std::string_view option, std::string_view value, CommandLine& line) {
    BoardOptions& b = line.board;
    if (option == "--eeprom") {
        b.eepromFile = value;
        return !value.empty();
    }
    if (option == "--ad0-from") {
        line.ad0From = value;
        return !value.empty();
    }
    if (option == "--link") {
        line.linkPath = value;
        return !value.empty();
    }
    if (option == "--garbage") return ParseValue(value, b.garbagePerSecond);
    if (option == "--latency") return ParseValue(value, b.latencyMillis);
    if (option == "--pattern") return ParseValue(value, b.garbagePattern);
    if (option == "--hangup-after") return ParseSeconds(value, b.hangupAfterSeconds);
    if (option == "--replug-every") return ParseSeconds(value, line.replugEverySeconds);
    return false;
}

// Has to name the same options as ApplyValue: one listed only here would be reported as a bad
// value, one handled only there as unknown.
bool TakesValue(std::string_view option) {
    return option == "--eeprom" || option == "--link" || option == "--ad0-from" ||
           option == "--garbage" || option == "--latency" || option == "--pattern" ||
           option == "--hangup-after" || option == "--replug-every";
}

}  // namespace

// A repeated option overwrites the earlier one, so the last wins. Help and version do not end the
// loop, so a mistake after them still sets error.
CommandLine ParseCommandLine(std::span<const std::string_view> args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size() && line.error.empty(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--panel") {
            line.panel = true;
        } else if (arg == "--silent") {
            line.board.silent = true;
        } else if (!TakesValue(arg)) {
            line.error = "unknown option: " + std::string(arg);
        } else if (i + 1 == args.size()) {
            // Tested before the value is fetched, which keeps args[++i] inside the span when the
            // option comes last.
            line.error = std::string(arg) + " needs a value";
        } else if (!ApplyValue(arg, args[++i], line)) {
            // The index already stands on the value here: for "--latency x" it went from 0 to 1,
            // and the message reads "bad value for --latency: x".
            line.error = "bad value for " + std::string(arg) + ": " + std::string(args[i]);
        }
    }
    return line;
}

std::string UsageText() {
    return "Usage: kestrum-board [options]\n"
           "A virtual board on a pseudo-terminal. Prints the terminal's path on its first\n"
           "line; open that path as the serial port. Runs until interrupted.\n"
           "\n"
           "  --ad0-from FILE[:COLUMN]\n"
           "                      play a column of a CSV file on AD0 (default \"AD0\"), over\n"
           "                      and over at the pace of its times: a file \"Save samples...\"\n"
           "                      or \"Record to file...\" wrote, or any with that column\n"
           "  --eeprom FILE       keep the program stored with \"e\" in FILE (a regular file,\n"
           "                      or none yet); a program stored there is started at once\n"
           "  --link PATH         also make PATH a symbolic link to the terminal (an existing\n"
           "                      symbolic link there is replaced, any other file is not)\n"
           "  --panel             open the board's front panel window (needs a display);\n"
           "                      closing it ends the board\n"
           "  --silent            send nothing: no answers, no program output\n"
           "  --garbage N         mix N random bytes a second into the output\n"
           "  --pattern N         which pattern of random bytes (default: a new one each run)\n"
           "  --hangup-after S    close the line after S seconds and exit\n"
           "  --latency MS        answer each request MS milliseconds late\n"
           "  --replug-every S    unplug the board S seconds after each plug-in, as a USB\n"
           "                      board is pulled out: its link goes, its terminal hangs up;\n"
           "                      a second later it is plugged in again, started afresh (a\n"
           "                      stored program runs), on a new terminal, whose path is\n"
           "                      printed as a new line and which the link then points to.\n"
           "                      Once the first path is printed, the signal SIGUSR1\n"
           "                      (kill -USR1) does this at once, with or without this option\n"
           "  --version           show the version\n"
           "  --help              show this text\n";
}

PlayedFileChoice SplitPlayedFile(std::string_view text) {
    // The last colon counts, so earlier ones stay in the path: "a:b.csv:T" gives "a:b.csv" and
    // "T".
    const std::size_t colon = text.rfind(':');
    std::error_code error;
    // With the error_code argument a failed lookup counts as no such file instead of throwing, and
    // the text is then split. Without a colon the file system is not asked.
    if (colon == std::string_view::npos ||
        std::filesystem::exists(std::filesystem::path(text), error))
        return {std::string(text), "AD0"};
    const std::string_view column = text.substr(colon + 1);
    // A colon with nothing after it, as in "run.csv:", falls back to "AD0".
    return {std::string(text.substr(0, colon)), column.empty() ? "AD0" : std::string(column)};
}

}  // namespace board
