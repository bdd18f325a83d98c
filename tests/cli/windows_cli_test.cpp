// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-cli.exe, the Windows build, under wine beside the Linux kestrum-cli: each on a
// board of its own at the far end of a pseudo-terminal, the Windows one through its COM
// port (wine's COM port is the symbolic link $KESTRUM_COM_LINK, which each test points at
// its board's terminal). For the window's table of commands both boards receive the same
// bytes and both print the same; the downloads take the same pauses and the sample the same
// schedule, measured on the sending side; SIM runs a program on either. Built when
// KESTRUM_WINDOWS_CLI names the .exe (.ci/steps/windows.sh); wine's own speed and its
// hang-ups are not Windows', and are not tested here.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cli/board_peer.h"
#include "cli/cli_process.h"
#include "cli/command_cases.h"
#include "support/pseudo_terminal.h"

namespace cli_test {
namespace {

std::string EnvironmentOr(const char* name, const char* otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : otherwise;
}

using namespace std::chrono_literals;
using kestrum_testing::Eventually;

std::string ComPort() {
    return EnvironmentOr("KESTRUM_COM_PORT", "COM5");
}

// The rows of a logger's "Time (ms),Index,AD0" output, each with its index in order and a
// later time than the one before; how many there are.
std::size_t ExpectRowsInOrder(const std::string& csv) {
    const std::vector<std::string> lines = Lines(csv);
    EXPECT_FALSE(lines.empty());
    if (lines.empty()) return 0;
    EXPECT_EQ(lines[0], "Time (ms),Index,AD0\r");
    double previous = -1;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        double millis = 0;
        int index = -1;
        int value = -1;
        EXPECT_EQ(std::sscanf(lines[i].c_str(), "%lf,%d,%d", &millis, &index, &value), 3)
            << lines[i];
        EXPECT_EQ(index, static_cast<int>(i - 1)) << lines[i];
        EXPECT_GT(millis, previous) << lines[i];
        previous = millis;
    }
    return lines.size() - 1;
}

Launch WindowsCli() {
    return {EnvironmentOr("KESTRUM_WINE", "/usr/lib/wine/wine64"), KESTRUM_WINDOWS_CLI};
}

// Points the COM port's link at `target`.
void PointComPortAt(const std::string& target) {
    const std::string link = EnvironmentOr("KESTRUM_COM_LINK", "");
    ASSERT_FALSE(link.empty()) << "KESTRUM_COM_LINK names no link";
    PointLinkAt(link, target);
}

class WindowsCliBesideLinux : public testing::Test {
  protected:
    void SetUp() override {
        AnswerRequests(linuxBoard);
        AnswerRequests(windowsBoard);
        PointComPortAt(windowsBoard.path());
        program = file("words.pbas", ProgramText());
        dataFile = file("ramp.dat", RampText());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string file(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::vector<Arrival> linuxSends(const std::vector<std::string>& arguments, CliResult& result) {
        return CliSends(linuxBoard, linuxBoard.path(), arguments, BuiltCli(), result);
    }
    std::vector<Arrival> windowsSends(const std::vector<std::string>& arguments,
                                      CliResult& result) {
        return CliSends(windowsBoard, EnvironmentOr("KESTRUM_COM_PORT", "COM5"), arguments,
                        WindowsCli(), result);
    }

    BoardPeer linuxBoard;
    BoardPeer windowsBoard;
    std::string folder =
        testing::TempDir() + "kestrum-windows-cli-" +
        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    std::string program;
    std::string dataFile;
};

TEST_F(WindowsCliBesideLinux, EachCommandSendsTheSameBytesAndPrintsTheSame) {
    for (const CommandCase& c : CommandCases(dataFile)) {
        SCOPED_TRACE(c.name);
        CliResult onLinux;
        CliResult onWindows;
        const std::string linux = Bytes(linuxSends(c.arguments, onLinux));
        const std::string windows = Bytes(windowsSends(c.arguments, onWindows));
        EXPECT_EQ(onWindows.code, 0) << onWindows.err;
        EXPECT_EQ(onWindows.out, c.stdoutText);
        EXPECT_EQ(onLinux.out, c.stdoutText);
        EXPECT_FALSE(linux.empty());
        EXPECT_EQ(windows, linux);
    }
}

// Run 1 ms before and after each word, EEPROM 10 ms after each: on the sending side the
// download takes at least its pauses, and the board sees the words that far apart.
TEST_F(WindowsCliBesideLinux, DownloadsSendTheSameWordsWithTheSamePauses) {
    struct Case {
        const char* command;
        double pauseMillis;
    };
    for (const Case c : {Case{"run", 2}, Case{"eeprom", 10}}) {
        SCOPED_TRACE(c.command);
        CliResult onLinux;
        CliResult onWindows;
        const auto linux = linuxSends({c.command, program}, onLinux);
        const auto windows = windowsSends({c.command, program}, onWindows);
        EXPECT_EQ(onWindows.code, 0) << onWindows.err;
        EXPECT_EQ(Bytes(windows), Bytes(linux));
        const double pauses = 41 * c.pauseMillis;
        EXPECT_GE(onWindows.millis, pauses * 0.9);
        EXPECT_LE(onWindows.millis, pauses * 1.5 + 3000);
        EXPECT_GE(MedianGapMillis(CrTimes(windows)), c.pauseMillis * 0.9);
        EXPECT_LE(MedianGapMillis(CrTimes(windows)), c.pauseMillis + 6);
    }
}

// "AD0" at the time fields' start (a sample every 4 ms), no repeat: 500 requests, each row's
// time 4 ms after the one before, within 2 %.
TEST_F(WindowsCliBesideLinux, SampleAsksOnTheSameSchedule) {
    CliResult onLinux;
    CliResult onWindows;
    const auto linux = linuxSends({"sample", "AD0"}, onLinux);
    const auto windows = windowsSends({"sample", "AD0"}, onWindows);
    EXPECT_EQ(onWindows.code, 0) << onWindows.err;
    EXPECT_EQ(Bytes(windows), std::string(500, 'E'));
    EXPECT_EQ(Bytes(windows), Bytes(linux));
    const std::vector<double> steps = StepsOfCsvTimes(onWindows.out);
    ASSERT_EQ(steps.size(), 499u);
    EXPECT_NEAR(MedianOf(steps), 4.0, 4.0 * 0.02);
    EXPECT_TRUE(onWindows.out.starts_with("Time (ms),Index,AD0\r\n0.000,0,200\r\n"))
        << onWindows.out.substr(0, 80);
}

TEST_F(WindowsCliBesideLinux, SimRunsTheCounterOnTheBoardInMemory) {
    const CliResult result = RunCli(SimCounterArguments(), {}, kWithin, WindowsCli());
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(CountingProblem(result.out), "") << result.out;
}

// The COM port's far end hangs up, as a board pulled out does: the port counts as lost, so a
// command that was told not to wait for the board to come back ends with 1 at once, with the
// port and why on standard error, and a logger has written every row it took in order.
TEST_F(WindowsCliBesideLinux, AHangUpEndsTheCommandsThatDoNotReconnect) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::function<bool(const std::string&)> running;
    };
    const std::vector<Case> cases = {
        {"monitor",
         {"monitor", "--no-reconnect", "--seconds", "20"},
         [](const std::string& out) { return Numbers(out).size() >= 3; }},
        {"sample",
         {"sample", "AD0", "--count", "0", "--no-reconnect"},
         [](const std::string& out) { return Lines(out).size() >= 10; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardPeer board;
        board.answer('E', "7\r");
        board.countEvery(20ms);
        PointComPortAt(board.path());
        std::vector<std::string> arguments = {"--port", ComPort()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        CliProcess command(arguments, {}, WindowsCli());
        ASSERT_TRUE(Eventually([&] { return c.running(command.outputSoFar()); }, 10000ms));
        board.hangUp();
        const auto hungUp = Clock::now();
        const CliResult result = command.finish(10000ms);
        EXPECT_LT(Clock::now() - hungUp, 3000ms);
        EXPECT_EQ(result.code, 1) << result.err;
        EXPECT_TRUE(result.err.starts_with("kestrum-cli: " + ComPort())) << result.err;
        EXPECT_EQ(Lines(result.err).size(), 1u) << result.err;
        if (std::string(c.what) == "sample") ExpectRowsInOrder(result.out);
    }
}

// A note on standard error reaches a pipe as it is written, not when the buffer is full or
// the command ends: the monitor tells that it lost the board while it waits for it.
TEST_F(WindowsCliBesideLinux, ANoteReachesStandardErrorWhileTheCommandRuns) {
    BoardPeer board;
    board.countEvery(20ms);
    PointComPortAt(board.path());
    CliProcess monitor({"--port", ComPort(), "monitor", "--seconds", "30"}, {}, WindowsCli());
    ASSERT_TRUE(Eventually([&] { return Numbers(monitor.outputSoFar()).size() >= 3; }, 10000ms));
    board.hangUp();
    EXPECT_TRUE(Eventually(
        [&] {
            return monitor.errorSoFar().find("waiting for it to come back") != std::string::npos;
        },
        3000ms))
        << monitor.errorSoFar();
    monitor.signal(SIGINT);
    monitor.finish(10000ms);
}

// Ctrl-C (wine hands the program SIGINT as the console's Ctrl-C) ends a logger with every row
// it took written, and exit code 0.
TEST_F(WindowsCliBesideLinux, CtrlCEndsTheLoggerWithEveryRowItTookWritten) {
    CliProcess logger({"--port", ComPort(), "sample", "AD0", "--count", "0", "--interval", "0.002"},
                      {}, WindowsCli());
    const auto requests = [this] {
        const std::string bytes = windowsBoard.received();
        return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), 'E'));
    };
    ASSERT_TRUE(Eventually([&] { return requests() >= 300; }, 15000ms));
    logger.signal(SIGINT);
    const CliResult result = logger.finish(10000ms);
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    ASSERT_TRUE(windowsBoard.waitForQuiet(200ms, 2000ms));
    const std::size_t rows = ExpectRowsInOrder(result.out);
    EXPECT_GE(rows + 1, requests()) << "rows taken but not written";
    EXPECT_GE(rows, 299u);
}

TEST_F(WindowsCliBesideLinux, PortsListsTheComPortFromTheRegistry) {
    const CliResult result = RunCli({"ports"}, {}, kWithin, WindowsCli());
    EXPECT_EQ(result.code, 0) << result.err;
    const std::string port = EnvironmentOr("KESTRUM_COM_PORT", "COM5");
    EXPECT_NE(result.out.find(port + ":\t"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace cli_test
