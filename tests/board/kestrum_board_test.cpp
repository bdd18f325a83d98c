// SPDX-License-Identifier: GPL-3.0-or-later
// The standalone kestrum-board as a user starts it, with its fault options.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <thread>

#include "board/opcodes.h"
#include "board_process.h"
#include "program_text.h"
#include "serial_host.h"

namespace board_test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::vector<std::string> Command(std::vector<std::string> options) {
    options.insert(options.begin(), KESTRUM_BOARD_PATH);
    return options;
}

class TempDir {
  public:
    TempDir() {
        std::string pattern = testing::TempDir() + "kestrum-board-XXXXXX";
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string{};
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

std::string LinkTarget(const std::string& link) {
    std::array<char, 256> buffer{};
    ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
    return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string{};
}

TEST(KestrumBoard, HelpDescribesEveryOption) {
    BoardProcess board(Command({"--help"}));
    std::string text = board.restOfOutput(5s);
    EXPECT_EQ(board.waitForExit(5s), 0);
    for (const char* option :
         {"--eeprom", "--link", "--panel", "--silent", "--garbage", "--ad0-from", "--hangup-after",
          "--latency", "--replug-every", "SIGUSR1"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
}

TEST(KestrumBoard, RefusesOptionsItDoesNotKnow) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--fast"},
                                          {"--garbage"},
                                          {"--garbage", "lots"},
                                          {"--hangup-after", "-1"},
                                          {"--latency", "1.5"}}) {
        BoardProcess board(Command(args));
        EXPECT_EQ(board.restOfOutput(5s), "") << args[0];
        EXPECT_EQ(board.waitForExit(5s), 2) << args[0];
    }
}

// A replug time must be a positive number of seconds; anything else is refused, saying which
// option was wrong, before any terminal is opened.
TEST(KestrumBoard, RefusesABadReplugTimeWithAMessage) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--replug-every", "0"},
                                          {"--replug-every", "-2"},
                                          {"--replug-every", "0.0"},
                                          {"--replug-every", "soon"},
                                          {"--replug-every", "2s"},
                                          {"--replug-every", "nan"},
                                          {"--replug-every", "inf"},
                                          {"--replug-every", ""},
                                          {"--replug-every"}}) {
        std::string said = args.size() > 1 ? "bad value for --replug-every: " + args[1]
                                           : "--replug-every needs a value";
        BoardProcess board(Command(args), true);
        EXPECT_EQ(board.restOfOutput(5s), "") << said;
        EXPECT_NE(board.errorOutput(5s).find(said), std::string::npos) << said;
        EXPECT_EQ(board.waitForExit(5s), 2) << said;
    }
}

// A column of a CSV file played on AD0: 10 for a second, then 200 for a second, over and over.
TEST(KestrumBoard, Ad0FromPlaysTheFilesColumnAtItsPace) {
    TempDir dir;
    const std::string file = dir.path() + "/two levels.csv";
    std::ofstream(file, std::ios::binary)
        << "Time (ms),Index,AD0,AD1\r\n0.000,0,1,10\r\n1000.000,1,2,200\r\n";
    BoardProcess board(Command({"--ad0-from", file + ":AD1"}));
    SerialHost host(board.firstLine(5s));
    ASSERT_TRUE(host.isOpen());
    std::set<std::string> answers;
    for (const auto end = Clock::now() + 2500ms; Clock::now() < end;) {
        host.send("E");
        answers.insert(host.readLines(1, 2s));
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(answers, (std::set<std::string>{"10\r\n", "200\r\n"}));
}

TEST(KestrumBoard, Ad0FromAFileItCannotPlayEndsItWithTheReason) {
    TempDir dir;
    const std::string file = dir.path() + "/run.csv";
    std::ofstream(file, std::ios::binary) << "Index,Value\r\n0,5\r\n1,300\r\n";
    const std::string pipe = dir.path() + "/pipe.csv";  // that nobody ever writes
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string value;
        std::string said;
    } cases[] = {
        {pipe, "\"" + pipe + "\" is a named pipe, not a file"},
        {dir.path() + "/none.csv", "Cannot read \"" + dir.path() + "/none.csv\": No such file"},
        {file + ":AD0",
         "\"" + file + "\" has no column \"AD0\"; its columns are \"Index\", \"Value\""},
        {file + ":Value",
         "\"" + file + "\", line 3: \"300\" in column \"Value\" is not a whole number"},
    };
    for (const auto& c : cases) {
        BoardProcess board(Command({"--ad0-from", c.value}), true);
        EXPECT_EQ(board.restOfOutput(5s), "") << c.value;
        const std::string errors = board.errorOutput(5s);
        EXPECT_NE(errors.find("kestrum-board: --ad0-from: " + c.said), std::string::npos) << errors;
        EXPECT_EQ(board.waitForExit(5s), 2) << c.value;
    }
}

// A recording whose last row a crash cut short plays the rows before it; the standard error
// output says the last row was left out.
TEST(KestrumBoard, Ad0FromARecordingCutShortPlaysItsWholeRowsWithANote) {
    TempDir dir;
    const std::string file = dir.path() + "/cut.csv";
    std::ofstream(file, std::ios::binary)
        << "Clock time,Elapsed (ms),Mode,Index,AD0\r\n"
        << "2026-12-15T07:04:05.123+01:00,0.000,AD0,0,30\r\n"
        << "2026-12-15T07:04:05.123+01:00,1000.000,AD0,1,40\r\n"
        << "2026-12-15T07:04:05.123+01:00,2000.000,AD0,2,2";  // "250" cut to "2"
    BoardProcess board(Command({"--ad0-from", file}), true);
    SerialHost host(board.firstLine(5s));
    ASSERT_TRUE(host.isOpen());
    std::set<std::string> answers;
    for (const auto end = Clock::now() + 2500ms; Clock::now() < end;) {
        host.send("E");
        answers.insert(host.readLines(1, 2s));
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(answers, (std::set<std::string>{"30\r\n", "40\r\n"}));
    board.terminate();
    EXPECT_NE(board.errorOutput(5s).find("kestrum-board: --ad0-from: \"" + file +
                                         "\", line 4: the last row is cut short and was left out"),
              std::string::npos);
}

TEST(KestrumBoard, FirstLineIsTheTerminalAndTheLinkPointsToIt) {
    TempDir dir;
    std::string link = dir.path() + "/board";
    BoardProcess board(Command({"--link", link}));
    std::string path = board.firstLine(5s);
    ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    EXPECT_EQ(LinkTarget(link), path);

    SerialHost host(link);
    host.send("R3\rA");
    EXPECT_EQ(host.readLines(1, 2s), "3\r\n");

    board.terminate();
    EXPECT_EQ(board.waitForExit(5s), 0);
    EXPECT_EQ(LinkTarget(link), "");  // removed with the board
}

TEST(KestrumBoard, LinkNeverReplacesAFileThatIsNoLink) {
    TempDir dir;
    std::string file = dir.path() + "/notes";
    std::ofstream(file) << "keep me\n";
    BoardProcess board(Command({"--link", file}));
    EXPECT_EQ(board.firstLine(5s), "");
    EXPECT_EQ(board.waitForExit(5s), 1);
    std::string kept;
    std::getline(std::ifstream(file), kept);
    EXPECT_EQ(kept, "keep me");
}

TEST(KestrumBoard, SilentBoardAnswersNothingAndPrintsNothing) {
    BoardProcess board(Command({"--silent"}));
    SerialHost host(board.firstLine(5s));
    ASSERT_TRUE(host.isOpen());
    host.send("ABCDEFGH");
    host.send(DownloadBytes('p', PrintEvery(5, 0)));
    EXPECT_EQ(host.readFor(400ms), "");
}

TEST(KestrumBoard, GarbageArrivesAtItsRate) {
    BoardProcess board(Command({"--garbage", "5000", "--pattern", "11"}));
    SerialHost host(board.firstLine(5s));
    ASSERT_TRUE(host.isOpen());
    host.readFor(100ms);
    auto start = Clock::now();
    std::string noise = host.readFor(1000ms);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GT(static_cast<double>(noise.size()), 2500 * seconds);
    EXPECT_LT(static_cast<double>(noise.size()), 5000 * seconds + 200);
}

TEST(KestrumBoard, GarbageIsMixedIntoAnswers) {
    BoardProcess board(Command({"--garbage", "20000", "--pattern", "5"}));
    SerialHost host(board.firstLine(5s));
    host.readFor(50ms);
    host.send("R123\rA");
    // The answer is there, with noise around it.
    std::string got = host.readFor(300ms);
    EXPECT_NE(got.find("123\r\n"), std::string::npos);
    EXPECT_GT(got.size(), 1000u);
}

TEST(KestrumBoard, HangsUpAfterTheGivenTimeAndExits) {
    BoardProcess board(Command({"--hangup-after", "0.6"}));
    std::string path = board.firstLine(5s);
    SerialHost host(path);
    ASSERT_TRUE(host.isOpen());
    host.send("R1\rA");
    EXPECT_EQ(host.readLines(1, 2s), "1\r\n");
    auto start = Clock::now();
    EXPECT_TRUE(host.seesHangup(5s));
    EXPECT_GT(Clock::now() - start, 300ms);
    EXPECT_EQ(board.waitForExit(5s), 0);
}

TEST(KestrumBoard, LatencyDelaysEachAnswer) {
    BoardProcess board(Command({"--latency", "300"}));
    SerialHost host(board.firstLine(5s));
    auto start = Clock::now();
    host.send("R42\rA");
    EXPECT_EQ(host.readLines(1, 3s), "42\r\n");
    EXPECT_GE(Clock::now() - start, 290ms);
}

TEST(KestrumBoard, EepromFileKeepsTheProgramForTheNextStart) {
    TempDir dir;
    std::string eeprom = dir.path() + "/eeprom.txt";
    {
        BoardProcess board(Command({"--eeprom", eeprom}));
        SerialHost host(board.firstLine(5s));
        host.send(DownloadBytes('e', PrintEvery(66, 20)));
        // A late read may find the next line too.
        EXPECT_EQ(host.readLines(1, 2s).substr(0, 4), "66\r\n");
    }
    struct stat info {};
    ASSERT_EQ(::stat(eeprom.c_str(), &info), 0);

    BoardProcess board(Command({"--eeprom", eeprom}));
    SerialHost host(board.firstLine(5s));
    // Running without a download; the host may come in the middle of a line.
    EXPECT_NE(host.readLines(3, 2s).find("66\r\n66\r\n"), std::string::npos);
}

TEST(KestrumBoard, ABadDownloadCountLeavesTheEepromFileAlone) {
    TempDir dir;
    std::string eeprom = dir.path() + "/eeprom.txt";
    std::string stored;
    for (std::uint16_t word : PrintEvery(66, 20))
        stored += std::to_string(word) + "\n";
    std::ofstream(eeprom) << stored;
    BoardProcess board(Command({"--eeprom", eeprom}));
    SerialHost host(board.firstLine(5s));
    host.send("e-5\rR7\rA");
    // The answer comes after the bad header was taken, and the halted program prints no more.
    EXPECT_TRUE(host.readFor(500ms).ends_with("7\r\n"));
    std::ifstream in(eeprom, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), stored);
}

// The store is opened without waiting: a named pipe or a folder in its place is refused at
// once, and the pipe stays.
TEST(KestrumBoard, AnEepromThatIsNoRegularFileIsRefused) {
    TempDir dir;
    std::string pipe = dir.path() + "/eeprom.fifo";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& eeprom : {pipe, dir.path()}) {
        BoardProcess board(Command({"--eeprom", eeprom}));
        EXPECT_EQ(board.firstLine(5s), "") << eeprom;
        EXPECT_EQ(board.waitForExit(5s), 1) << eeprom;
    }
    struct stat info {};
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// SIGTERM and SIGINT (Ctrl-C) end the board whenever they come: while it starts, places its
// link or serves. It never leaves its link behind.
TEST(KestrumBoard, StopSignalsEndItAtEveryMoment) {
    TempDir dir;
    std::string eeprom = dir.path() + "/eeprom.txt";
    std::string link = dir.path() + "/board";
    for (int number : {SIGTERM, SIGINT}) {
        for (auto delay : {0ms, 1ms, 2ms, 4ms, 8ms, 16ms, 50ms}) {
            BoardProcess board(Command({"--eeprom", eeprom, "--link", link}));
            std::this_thread::sleep_for(delay);
            board.signal(number);
            int status = board.waitForExit(5s);
            // Before its link is made a signal ends it as any program; after, it ends cleanly.
            EXPECT_TRUE(status == 0 || status == 128 + number)
                << "signal " << number << " after " << delay.count() << " ms: " << status;
            EXPECT_EQ(LinkTarget(link), "") << delay.count() << " ms";
        }
    }
}

bool LinkExists(const std::string& link) {
    struct stat info {};
    return ::lstat(link.c_str(), &info) == 0;
}

bool IsTerminal(const std::string& path) {
    return path.rfind("/dev/pts/", 0) == 0;
}

// Unplugged every 1.5 seconds, the board's link goes before its terminal hangs up; a second
// later it is back on another terminal, its path printed as the next line and linked, and it
// answers there. The first host keeps the old terminal open, the second lets go at once:
// either way the board comes back on a terminal of its own.
TEST(KestrumBoard, ReplugEveryUnplugsAndPlugsInAgainOnANewTerminal) {
    TempDir dir;
    std::string link = dir.path() + "/board";
    auto pluggedInAfter = Clock::now();  // the board is plugged in after this
    BoardProcess board(Command({"--link", link, "--replug-every", "1.5"}));
    std::vector<std::string> paths{board.firstLine(5s)};
    auto pluggedInBefore = Clock::now();  // ...and before this
    ASSERT_TRUE(IsTerminal(paths[0])) << paths[0];
    std::vector<std::unique_ptr<SerialHost>> kept;
    for (int replug = 0; replug < 2; ++replug) {
        auto host = std::make_unique<SerialHost>(link);
        ASSERT_TRUE(host->isOpen()) << replug;
        std::string value = std::to_string(replug + 3);
        host->send("R" + value + "\rA");
        EXPECT_EQ(host->readLines(1, 2s), value + "\r\n") << replug;

        ASSERT_TRUE(host->seesHangup(5s)) << replug;
        auto unplugged = Clock::now();
        EXPECT_FALSE(LinkExists(link)) << replug;
        EXPECT_GE(unplugged - pluggedInAfter, 1400ms) << replug;
        EXPECT_LE(unplugged - pluggedInBefore, 4s) << replug;
        if (replug == 0) {
            kept.push_back(std::move(host));
        } else {
            host->close();
        }

        std::string next = board.firstLine(5s);
        auto printed = Clock::now();
        ASSERT_TRUE(IsTerminal(next)) << replug << ": " << next;
        EXPECT_GE(printed - unplugged, 700ms) << replug;
        EXPECT_LE(printed - unplugged, 3500ms) << replug;
        EXPECT_NE(next, paths.back()) << replug;
        EXPECT_EQ(LinkTarget(link), next) << replug;
        paths.push_back(next);
        pluggedInAfter = unplugged;
        pluggedInBefore = printed;
    }
    SerialHost host(link);
    host.send("R8\rA");
    EXPECT_EQ(host.readLines(1, 2s), "8\r\n");
    board.terminate();
    EXPECT_EQ(board.waitForExit(5s), 0);
    EXPECT_FALSE(LinkExists(link));
}

// SIGUSR1 unplugs and replugs the board once, and only once.
TEST(KestrumBoard, SignalUsr1UnplugsAndReplugsOnce) {
    TempDir dir;
    std::string link = dir.path() + "/board";
    BoardProcess board(Command({"--link", link}));
    std::string first = board.firstLine(5s);
    ASSERT_TRUE(IsTerminal(first)) << first;
    SerialHost host(link);
    host.send("R5\rA");
    EXPECT_EQ(host.readLines(1, 2s), "5\r\n");
    EXPECT_FALSE(host.seesHangup(300ms));  // nothing happens by itself

    auto signalled = Clock::now();
    board.signal(SIGUSR1);
    ASSERT_TRUE(host.seesHangup(3s));
    auto unplugged = Clock::now();
    EXPECT_FALSE(LinkExists(link));
    EXPECT_LE(unplugged - signalled, 2s);
    std::string second = board.firstLine(5s);
    auto printed = Clock::now();
    ASSERT_TRUE(IsTerminal(second)) << second;
    EXPECT_NE(second, first);
    EXPECT_EQ(LinkTarget(link), second);
    EXPECT_GE(printed - unplugged, 700ms);
    EXPECT_LE(printed - signalled, 4s);

    SerialHost again(link);
    again.send("R6\rA");
    EXPECT_EQ(again.readLines(1, 2s), "6\r\n");
    EXPECT_FALSE(again.seesHangup(1500ms));
    board.terminate();
    EXPECT_EQ(board.waitForExit(5s), 0);
    EXPECT_EQ(board.restOfOutput(5s), "");  // no third terminal
    EXPECT_FALSE(LinkExists(link));
}

// A replugged board starts afresh, as a board powered up again: what the host set is gone,
// and the program stored in its EEPROM runs without a download. Without a link the new
// terminal's path is printed all the same.
TEST(KestrumBoard, AReplugStartsTheBoardAfreshWithItsStoredProgram) {
    BoardProcess board(Command({}));
    std::string path = board.firstLine(5s);
    auto host = std::make_unique<SerialHost>(path);
    host->send("R9\rA");
    EXPECT_EQ(host->readLines(1, 2s), "9\r\n");
    board.signal(SIGUSR1);
    EXPECT_TRUE(host->seesHangup(3s));

    std::string second = board.firstLine(5s);
    ASSERT_TRUE(IsTerminal(second)) << second;
    EXPECT_NE(second, path);
    host = std::make_unique<SerialHost>(second);
    host->send("A");
    EXPECT_EQ(host->readLines(1, 2s), "0\r\n");
    host->send(DownloadBytes('e', PrintEvery(66, 20)));
    EXPECT_EQ(host->readLines(1, 2s).substr(0, 4), "66\r\n");
    board.signal(SIGUSR1);
    EXPECT_TRUE(host->seesHangup(3s));

    std::string third = board.firstLine(5s);
    ASSERT_TRUE(IsTerminal(third)) << third;
    host = std::make_unique<SerialHost>(third);
    // Running without a download; the host may come in the middle of a line.
    EXPECT_NE(host->readLines(3, 2s).find("66\r\n66\r\n"), std::string::npos);
}

// A stop signal while the board is unplugged ends it cleanly: it does not come back, and no
// link is left behind.
TEST(KestrumBoard, AStopSignalWhileUnpluggedEndsIt) {
    TempDir dir;
    std::string link = dir.path() + "/board";
    for (int number : {SIGTERM, SIGINT}) {
        BoardProcess board(Command({"--link", link}));
        ASSERT_TRUE(IsTerminal(board.firstLine(5s)));
        SerialHost host(link);
        board.signal(SIGUSR1);
        ASSERT_TRUE(host.seesHangup(3s)) << number;
        board.signal(number);
        EXPECT_EQ(board.waitForExit(5s), 0) << number;
        EXPECT_EQ(board.restOfOutput(5s), "") << number;
        EXPECT_FALSE(LinkExists(link)) << number;
    }
}

// Sets an environment variable for the processes started while it lives (empty: unset).
class EnvironmentVariable {
  public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        had_ = std::getenv(name) != nullptr;
        if (*value == '\0') {
            ::unsetenv(name);
        } else {
            ::setenv(name, value, 1);
        }
    }
    ~EnvironmentVariable() {
        if (had_) {
            ::setenv(name_, old_.c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// The front panel window serves beside the board; the board answers as always, and a stop
// signal closes the window and ends the program cleanly.
TEST(KestrumBoard, PanelOpensBesideTheBoardAndAStopSignalEndsBoth) {
    EnvironmentVariable platform("QT_QPA_PLATFORM", "offscreen");
    TempDir dir;
    std::string link = dir.path() + "/board";
    for (int number : {SIGTERM, SIGINT}) {
        BoardProcess board(Command({"--panel", "--link", link}));
        std::string path = board.firstLine(5s);
        ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
        SerialHost host(link);
        host.send("R7\rA");
        EXPECT_EQ(host.readLines(1, 2s), "7\r\n");
        host.close();
        board.signal(number);
        EXPECT_EQ(board.waitForExit(5s), 0) << number;
        EXPECT_EQ(LinkTarget(link), "");
    }
}

// With its panel open the board is unplugged and plugged in again all the same, by its
// timer or by SIGUSR1 (which the panel's threads leave to the board); the panel stays open
// over the board that comes back, and a stop signal ends both.
TEST(KestrumBoard, PanelStaysOpenWhileTheBoardIsReplugged) {
    EnvironmentVariable platform("QT_QPA_PLATFORM", "offscreen");
    TempDir dir;
    std::string link = dir.path() + "/board";
    for (bool bySignal : {false, true}) {
        std::vector<std::string> options{"--panel", "--link", link};
        if (!bySignal) options.insert(options.end(), {"--replug-every", "1.5"});
        BoardProcess board(Command(options));
        std::string first = board.firstLine(5s);
        ASSERT_TRUE(IsTerminal(first)) << first;
        SerialHost host(link);
        host.send("R7\rA");
        EXPECT_EQ(host.readLines(1, 2s), "7\r\n") << bySignal;
        if (bySignal) board.signal(SIGUSR1);
        ASSERT_TRUE(host.seesHangup(5s)) << bySignal;
        EXPECT_FALSE(LinkExists(link)) << bySignal;

        std::string second = board.firstLine(5s);
        ASSERT_TRUE(IsTerminal(second)) << second;
        EXPECT_NE(second, first) << bySignal;
        EXPECT_EQ(LinkTarget(link), second) << bySignal;
        SerialHost again(link);
        again.send("R8\rA");
        EXPECT_EQ(again.readLines(1, 2s), "8\r\n") << bySignal;
        again.close();
        board.terminate();
        EXPECT_EQ(board.waitForExit(5s), 0) << bySignal;
        EXPECT_FALSE(LinkExists(link)) << bySignal;
    }
}

TEST(KestrumBoard, PanelWithoutADisplayIsRefusedAndTheBoardEnds) {
    EnvironmentVariable platform("QT_QPA_PLATFORM", "");
    EnvironmentVariable x11("DISPLAY", "");
    EnvironmentVariable wayland("WAYLAND_DISPLAY", "");
    BoardProcess board(Command({"--panel"}));
    EXPECT_EQ(board.waitForExit(5s), 1);
}

}  // namespace
}  // namespace board_test
