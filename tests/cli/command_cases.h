// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands whose bytes kestrum-cli must send exactly as the window's own controls send
// them, with what each prints, and the files and board answers they run on: one table for
// the tests of the command line against the window and against its Windows build.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "cli/board_peer.h"
#include "cli/cli_process.h"

namespace cli_test {

struct CommandCase {
    std::string name;  // which of the window's controls does the same ("set A", "wave sin")
    std::vector<std::string> arguments;  // after --port
    std::string stdoutText;
};

// How long a board's line stays quiet once a command is done, and how long a command may take.
inline constexpr std::chrono::milliseconds kQuiet{300};
inline constexpr std::chrono::milliseconds kWithin{20000};

// What `act` makes `board` receive, once its line is quiet again.
std::vector<Arrival> ArrivalsDuring(BoardPeer& board, const std::function<void()>& act);
// What the command line started by `launch` with "--port `port`" and `arguments` sends to
// `board`, once the line is quiet again; what it printed and returned goes to `result`.
std::vector<Arrival> CliSends(BoardPeer& board, const std::string& port,
                              const std::vector<std::string>& arguments, const Launch& launch,
                              CliResult& result);

// The answers of a board to the readout's and the plot's requests.
void AnswerRequests(BoardPeer& board);

// stop, go, set (registers, port lines, PWM), read (every name) and wave (the three shapes
// and a data file, `dataFile`, holding RampText()).
std::vector<CommandCase> CommandCases(const std::string& dataFile);

// A program of forty instruction words, a label and a jump to it.
std::string ProgramText();
// A data file of 256 values, a ramp.
std::string RampText();

// The bytes of `arrivals`, in their order.
std::string Bytes(const std::vector<Arrival>& arrivals);
// Arrival times of the CR that ends each piece a download sends.
std::vector<Clock::time_point> CrTimes(const std::vector<Arrival>& arrivals);
// The median gap from word to word of those times, the header left out; -1 for none.
double MedianGapMillis(const std::vector<Clock::time_point>& times);
double MedianOf(std::vector<double> values);
// The complete lines of a printed text, without their LF (a line still being written is
// left out).
std::vector<std::string> Lines(const std::string& text);
// The numbers among the printed lines, in order.
std::vector<int> Numbers(const std::string& text);
// The counter example on the virtual board, with the monitor, for three seconds.
std::vector<std::string> SimCounterArguments();
// What is wrong with what that run printed: "" when every line is a number one more than
// the line before, at least ten of them (ten a second for the two seconds after the
// download's first second).
std::string CountingProblem(const std::string& out);
// The steps between the sample times in "Save samples..." rows ("Time (ms),Index,...").
std::vector<double> StepsOfCsvTimes(const std::string& csv);

}  // namespace cli_test
