// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-cli against boards that misbehave, on pseudo-terminals: garbage in the middle of
// what the board prints, a hang-up while the monitor or a logger runs (waited for, and
// resumed when the same name stands anew, never through an old link to another program's
// terminal; or the end with exit code 1 when asked not to wait), a logger that runs on
// without its memory growing, one ended by a stop signal with every row written, and one
// whose writes fail (a full disk, a pipe whose reader went away). Also the virtual board's
// counter, downloaded and watched in one command.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cli/board_peer.h"
#include "cli/cli_process.h"
#include "cli/command_cases.h"
#include "support/pseudo_terminal.h"

namespace cli_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

template <typename Condition>
bool Eventually(Condition condition, std::chrono::milliseconds within) {
    const auto deadline = Clock::now() + within;
    while (Clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return condition();
}

// A name for the board that stays when it comes back, as udev's by-id link does: a link in
// a folder of the test's own, moved to the new pseudo-terminal in one step.
class BoardLink {
  public:
    BoardLink() {
        char name[] = "/tmp/kestrum-cli-link-XXXXXX";
        folder_ = ::mkdtemp(name);
        path_ = folder_ + "/board";
    }
    ~BoardLink() { fs::remove_all(folder_); }
    // The board is unplugged: udev takes its link away.
    void remove() { fs::remove(path_); }
    void pointAt(const std::string& target) { PointLinkAt(path_, target); }
    const std::string& path() const { return path_; }

  private:
    std::string folder_;
    std::string path_;
};

TEST(CliOnTheVirtualBoard, RunWithMonitorPrintsTheCount) {
    const CliResult result = RunCli(SimCounterArguments());
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(CountingProblem(result.out), "") << result.out;
}

TEST(CliMonitor, GarbageIsPrintedAndAHangUpIsWaitedForUntilTheSameNameIsBack) {
    BoardLink link;
    auto first = std::make_unique<BoardPeer>();
    link.pointAt(first->path());
    first->countEvery(20ms);
    CliProcess monitor({"-p", link.path(), "monitor"});
    ASSERT_TRUE(Eventually([&] { return Numbers(monitor.outputSoFar()).size() >= 5; }, 5000ms));
    first->send(std::string("\x01garbage\xff\0@", 11));
    ASSERT_TRUE(Eventually(
        [&] { return monitor.outputSoFar().find("garbage") != std::string::npos; }, 5000ms));
    first->hangUp();
    link.remove();
    std::this_thread::sleep_for(600ms);  // the monitor finds the port lost, and waits
    const std::size_t linesBeforeReturn = Lines(monitor.outputSoFar()).size();

    BoardPeer second;
    link.pointAt(second.path());
    second.countEvery(20ms);
    if (!Eventually([&] { return Lines(monitor.outputSoFar()).size() >= linesBeforeReturn + 5; },
                    5000ms))
        FAIL() << "not resumed: " << monitor.finish(1000ms).err;
    monitor.signal(SIGTERM);
    const CliResult result = monitor.finish(5000ms);
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.err.find("kestrum-cli: " + link.path() +
                              ": the device went away (Input/output error); waiting for it to "
                              "come back (Ctrl-C ends the wait)\n"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find(link.path() + " is back"), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("\x01garbage\xff"), std::string::npos);
}

// The monitor's first look after a download drops what the board printed before it, but
// not the download's own words that a busy board has not read yet: more than the terminal's
// read buffer takes, so that the rest waits in the kernel's queue, which a purge empties.
TEST(CliMonitor, AfterADownloadNoWordIsDroppedThatTheBoardHasNotReadYet) {
    char name[] = "/tmp/kestrum-cli-program-XXXXXX";
    const int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    std::string program;
    std::string download = "p800\r";
    for (int i = 0; i < 800; ++i) {
        program += "0x2800  A = A + 1\r\n";
        download += "10240\r";
    }
    ASSERT_EQ(::write(fd, program.data(), program.size()), static_cast<ssize_t>(program.size()));
    ::close(fd);
    BoardPeer board;
    board.stopReadingFor(4000ms);
    const CliResult result =
        RunCli({"-p", board.path(), "run", name, "--monitor", "--seconds", "3"});
    fs::remove(name);
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_TRUE(board.waitForQuiet(300ms, 5000ms));
    EXPECT_EQ(board.received().size(), download.size());
    EXPECT_TRUE(board.received() == download);
}

TEST(CliMonitor, WithoutReconnectingAHangUpEndsItWithOne) {
    BoardPeer board;
    board.countEvery(20ms);
    CliProcess monitor({"-p", board.path(), "monitor", "--no-reconnect", "--seconds", "20"});
    ASSERT_TRUE(Eventually([&] { return Numbers(monitor.outputSoFar()).size() >= 3; }, 5000ms));
    board.hangUp();
    const CliResult result = monitor.finish(5000ms);
    EXPECT_EQ(result.code, 1);
    EXPECT_TRUE(result.err.starts_with("kestrum-cli: " + board.path())) << result.err;
    EXPECT_EQ(Lines(result.err).size(), 1u) << result.err;
    EXPECT_LT(result.millis, 5000);
}

struct CsvRow {
    double millis;
    int index;
    int value;
};

// "Time (ms),Index,AD0" and its rows.
std::vector<CsvRow> AdRows(const std::string& csv) {
    std::vector<CsvRow> rows;
    const auto lines = Lines(csv);
    EXPECT_FALSE(lines.empty());
    if (lines.empty()) return rows;
    EXPECT_EQ(lines[0], "Time (ms),Index,AD0\r");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        CsvRow row{};
        EXPECT_EQ(std::sscanf(lines[i].c_str(), "%lf,%d,%d", &row.millis, &row.index, &row.value),
                  3)
            << lines[i];
        rows.push_back(row);
    }
    return rows;
}

void ExpectInOrder(const std::vector<CsvRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].index, static_cast<int>(i));
        if (i > 0) {
            ASSERT_GT(rows[i].millis, rows[i - 1].millis);
        }
    }
}

TEST(CliSample, ALoggerResumesAfterAHangUpOnTheSameNameWithRowsInOrder) {
    BoardLink link;
    auto first = std::make_unique<BoardPeer>();
    first->answer('E', "100\r");
    link.pointAt(first->path());
    CliProcess logger({"-p", link.path(), "sample", "AD0", "--count", "0", "--interval", "0.01"});
    ASSERT_TRUE(Eventually([&] { return Lines(logger.outputSoFar()).size() >= 30; }, 5000ms));
    first->send("\x02#?garbage");
    std::this_thread::sleep_for(200ms);
    first->hangUp();
    link.remove();
    std::this_thread::sleep_for(600ms);

    BoardPeer second;
    second.answer('E', "200\r");
    link.pointAt(second.path());
    if (!Eventually([&] { return logger.outputSoFar().find(",200\r\n") != std::string::npos; },
                    5000ms))
        FAIL() << "not resumed: " << logger.finish(1000ms).err;
    std::this_thread::sleep_for(300ms);
    logger.signal(SIGINT);
    const CliResult result = logger.finish(5000ms);
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.err.find(link.path() + " is back"), std::string::npos) << result.err;
    const std::vector<CsvRow> rows = AdRows(result.out);
    ExpectInOrder(rows);
    // The first board's answers until its garbage (which shifts what the reads take, as it
    // does for the plot), then, once the second board answered, only its answers: no row of
    // the lost port's failed reads.
    ASSERT_GT(rows.size(), 30u);
    for (std::size_t i = 0; i < 30; ++i)
        EXPECT_EQ(rows[i].value, 100) << i;
    const auto firstOfSecond =
        std::find_if(rows.begin(), rows.end(), [](const CsvRow& row) { return row.value == 200; });
    ASSERT_NE(firstOfSecond, rows.end());
    for (auto row = firstOfSecond; row != rows.end(); ++row)
        EXPECT_EQ(row->value, 200) << row->index;
}

// The board's link stays behind when its terminal hangs up (as kestrum-board's does when it
// is killed), and the kernel gives the freed number to another program. The logger goes on
// waiting: it sends that terminal nothing and logs no row for many of its checks, and goes on
// only once the link is made anew to the board's new terminal.
TEST(CliSample, AnOldLinkToAnotherProgramsTerminalIsNotTheBoardComingBack) {
    BoardLink link;
    auto first = std::make_unique<BoardPeer>();
    first->answer('E', "100\r");
    link.pointAt(first->path());
    CliProcess logger({"-p", link.path(), "sample", "AD0", "--count", "0", "--interval", "0.01"});
    ASSERT_TRUE(Eventually([&] { return Lines(logger.outputSoFar()).size() >= 10; }, 5000ms));
    const std::string number = first->path();
    first->hangUp();  // the link stays
    const std::unique_ptr<kestrum_testing::PseudoTerminal> otherProgram =
        kestrum_testing::TakeTheNumberOf(number, 5000ms);
    ASSERT_NE(otherProgram, nullptr) << number << " was not given out again";
    const std::size_t rowsWhenLost = Lines(logger.outputSoFar()).size();

    EXPECT_EQ(otherProgram->receive(1, 3000ms), "");  // a dozen of the logger's checks
    EXPECT_EQ(Lines(logger.outputSoFar()).size(), rowsWhenLost);

    BoardPeer second;
    second.answer('E', "200\r");
    link.pointAt(second.path());
    if (!Eventually([&] { return logger.outputSoFar().find(",200\r\n") != std::string::npos; },
                    5000ms))
        FAIL() << "not resumed: " << logger.finish(1000ms).err;
    logger.signal(SIGINT);
    const CliResult result = logger.finish(5000ms);
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(otherProgram->receiveUntilQuiet(50ms), "");
    const std::string back = link.path() + " is back";
    const std::size_t firstBack = result.err.find(back);
    EXPECT_NE(firstBack, std::string::npos) << result.err;
    EXPECT_EQ(result.err.find(back, firstBack + 1), std::string::npos) << "back once only";
    ExpectInOrder(AdRows(result.out));
}

TEST(CliSample, WithoutReconnectingAHangUpEndsTheLoggerWithOne) {
    BoardPeer board;
    board.answer('E', "7\r");
    CliProcess logger({"-p", board.path(), "sample", "AD0", "--count", "0", "--no-reconnect"});
    ASSERT_TRUE(Eventually([&] { return Lines(logger.outputSoFar()).size() >= 10; }, 5000ms));
    board.hangUp();
    const auto hungUp = Clock::now();
    const CliResult result = logger.finish(5000ms);
    // At once: well before a single read time-out (1.2 s) could have run out.
    EXPECT_LT(Clock::now() - hungUp, 1000ms);
    EXPECT_EQ(result.code, 1);
    EXPECT_TRUE(result.err.starts_with("kestrum-cli: " + board.path())) << result.err;
    ExpectInOrder(AdRows(result.out));
}

// A request the board leaves unanswered is an empty field, never a 0: the rows are all
// written, standard error says how many samples went unanswered, and the exit code is 1
// unless every sample was answered.
TEST(CliSample, AnUnansweredSampleLeavesItsFieldEmptyAndEndsWithOne) {
    struct Case {
        const char* what;
        std::string mode;
        std::vector<std::pair<char, std::string>> answers;
        std::string row;  // each row after its time and index
        int code;
        std::string told;
    };
    const std::vector<Case> cases = {
        {"every request answered", "AD0", {{'E', "100\r"}}, "100", 0, ""},
        {"a silent board",
         "AD0",
         {},
         "",
         1,
         "kestrum-cli: 3 of 3 samples got no answer from the board (their fields are empty)\n"},
        {"AD1 unanswered",
         "AD0/1",
         {{'E', "100\r"}},
         "100,",
         1,
         "kestrum-cli: 3 of 3 samples got no answer from the board (their fields are empty)\n"},
        {"AD0 unanswered",
         "AD0/1",
         {{'F', "7\r"}},
         ",7",
         1,
         "kestrum-cli: 3 of 3 samples got no answer from the board (their fields are empty)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardPeer board;
        for (const auto& [letter, reply] : c.answers)
            board.answer(letter, reply);
        const CliResult result =
            RunCli({"-p", board.path(), "sample", c.mode, "--count", "3", "--interval", "0.01"});
        EXPECT_EQ(result.code, c.code) << result.err;
        EXPECT_EQ(result.err, c.told);
        const std::vector<std::string> lines = Lines(result.out);
        ASSERT_EQ(lines.size(), 4u) << result.out;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string afterIndex = "," + std::to_string(i - 1) + "," + c.row + "\r";
            EXPECT_TRUE(lines[i].ends_with(afterIndex)) << lines[i];
        }
    }
}

// A logger at a sample a millisecond writes every row as it comes and keeps its memory
// flat: what it holds after a second is what it holds at the end. (Under AddressSanitizer
// freed memory is held back for a while; the logger is asked to hold none.)
TEST(CliSample, ALongLoggerKeepsItsMemoryFlat) {
    BoardPeer board;
    board.answer('E', "42\r");
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    const std::string noQuarantine =
        std::string(sanitizerOptions != nullptr ? sanitizerOptions : "") +
        ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
    CliProcess logger({"-p", board.path(), "sample", "AD0", "--count", "0", "--interval", "0.001"},
                      {{"ASAN_OPTIONS", noQuarantine}});
    std::this_thread::sleep_for(1500ms);
    const long early = ResidentKilobytes(logger.pid());
    std::this_thread::sleep_for(6000ms);
    const long late = ResidentKilobytes(logger.pid());
    logger.signal(SIGTERM);
    const CliResult result = logger.finish(5000ms);
    EXPECT_EQ(result.code, 0) << result.err;
    const std::vector<CsvRow> rows = AdRows(result.out);
    ExpectInOrder(rows);
    EXPECT_GT(rows.size(), 2000u);  // several thousand on an idle machine
    ASSERT_GT(early, 0);
    EXPECT_LT(late - early, 512) << early << " kB after 1.5 s, " << late << " kB after 7.5 s";
}

// A folder of the test's own for pipes and device nodes, removed again.
class OwnFolder {
  public:
    OwnFolder() {
        char name[] = "/tmp/kestrum-cli-output-XXXXXX";
        path_ = ::mkdtemp(name);
    }
    ~OwnFolder() { fs::remove_all(path_); }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Every answered request is a row: a stop signal ends the logger at its next test, after
// it has written out every row it took. Only the sample whose answer the signal cut short
// is left out.
TEST(CliSample, AStopSignalEndsTheLoggerWithEveryRowItTookWritten) {
    constexpr std::size_t kRequests = 300;
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(stop));
        BoardPeer board;
        board.answer('E', "42\r");
        CliProcess logger(
            {"-p", board.path(), "sample", "AD0", "--count", "0", "--interval", "0.002"});
        const auto requests = [&board] {
            const std::string bytes = board.received();
            return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), 'E'));
        };
        ASSERT_TRUE(Eventually([&] { return requests() >= kRequests; }, 10000ms));
        logger.signal(stop);
        const CliResult result = logger.finish(5000ms);
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(result.err, "");
        ASSERT_TRUE(board.waitForQuiet(200ms, 2000ms));
        const std::vector<CsvRow> rows = AdRows(result.out);
        ExpectInOrder(rows);
        EXPECT_GE(rows.size() + 1, requests()) << "rows taken but not written";
        EXPECT_LE(rows.size(), requests());
        EXPECT_GE(rows.size(), kRequests - 1);
    }
}

// A write that fails ends the logger with exit code 4 and the reason, at once; what it wrote
// before stays whole and in order. The full disk is a device node of the test's own with the
// numbers of the system's full device; a pipe whose reader goes away fails as a broken pipe.
TEST(CliSample, AWriteThatFailsEndsTheLoggerWithFourAndTheReason) {
    OwnFolder folder;
    const std::string full = folder / "full";
    const bool haveFullDevice = ::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0;
    const std::string pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string shell = "/bin/sh";
    struct Case {
        const char* name;
        bool onFullDevice;
        Launch launch;
        std::vector<std::string> output;  // the arguments that name where the rows go
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"standard output on a full disk",
         true,
         {shell, "-c", "exec \"$0\" \"$@\" > '" + full + "'", BuiltCli().front()},
         {},
         "kestrum-cli: cannot write standard output: No space left on device\n"},
        {"--output on a full disk",
         true,
         BuiltCli(),
         {"--output", full},
         "kestrum-cli: cannot write \"" + full + "\": No space left on device\n"},
        {"--output into a pipe whose reader goes away",
         false,
         BuiltCli(),
         {"--output", pipe},
         "kestrum-cli: cannot write \"" + pipe + "\": Broken pipe\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.onFullDevice && !haveFullDevice) {
            std::printf("[  SKIPPED ] %s: no device node can be made here\n", c.name);
            continue;
        }
        BoardPeer board;
        board.answer('E', "42\r");
        std::vector<std::string> arguments = {"-p",      board.path(), "sample",     "AD0",
                                              "--count", "0",          "--interval", "0.001"};
        arguments.insert(arguments.end(), c.output.begin(), c.output.end());
        // The pipe's reader takes a few hundred rows and goes.
        std::string read;
        std::thread reader;
        if (!c.onFullDevice && !c.output.empty()) {
            reader = std::thread([&] {
                const int fd = ::open(pipe.c_str(), O_RDONLY | O_CLOEXEC);
                if (fd < 0) return;
                char chunk[4096];
                while (Lines(read).size() < 300) {
                    const ssize_t got = ::read(fd, chunk, sizeof chunk);
                    if (got <= 0) break;
                    read.append(chunk, static_cast<std::size_t>(got));
                }
                ::close(fd);
            });
        }
        const CliResult result = RunCli(arguments, {}, 10000ms, c.launch);
        if (reader.joinable()) {
            // A logger that never opened the pipe leaves its reader waiting for a writer.
            const int release = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (release >= 0) ::close(release);
            reader.join();
        }
        EXPECT_EQ(result.code, 4) << result.err;
        EXPECT_EQ(result.err, c.reason);
        if (!read.empty()) {
            ASSERT_GE(Lines(read).size(), 300U);
            ExpectInOrder(AdRows(read.substr(0, read.rfind('\n') + 1)));
        }
    }
}

}  // namespace
}  // namespace cli_test
