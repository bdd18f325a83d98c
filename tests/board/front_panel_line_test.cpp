// SPDX-License-Identifier: GPL-3.0-or-later
// A front panel's commands and snapshots on a running virtual board, seen through the
// line a host holds: what the panel does shows in the answers, and the panel's snapshots
// do not slow the board.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "board/board_control.h"
#include "board/opcodes.h"
#include "board/virtual_board.h"
#include "example_program.h"
#include "program_text.h"
#include "serial_host.h"

namespace board_test {
namespace {

using board::BoardCommand;
using board::BoardSnapshot;
using board::PinDrive;
using board::RunState;
using namespace std::chrono_literals;

class FrontPanelLine : public testing::Test {
  protected:
    void SetUp() override {
        path_ = board_.start();
        ASSERT_FALSE(path_.empty());
    }

    // The first fresh snapshot that passes `test`, within a few seconds.
    BoardSnapshot waitFor(const std::function<bool(const BoardSnapshot&)>& test) {
        auto end = std::chrono::steady_clock::now() + 5s;
        BoardSnapshot s = control().fresh(1s);
        while (!test(s) && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(5ms);
            s = control().fresh(1s);
        }
        EXPECT_TRUE(test(s));
        return s;
    }
    BoardSnapshot downloadCounter(SerialHost& host) {
        host.send(DownloadBytes('p', ExampleWords("counter.pbas")));
        return waitFor([](const BoardSnapshot& s) { return s.programLength == 5; });
    }
    board::BoardControl& control() { return board_.control(); }

    board::VirtualBoard board_;
    std::string path_;
};

TEST_F(FrontPanelLine, StopFromTheLinePausesThePanelStepsAndGoRunsAgain) {
    SerialHost host(path_);
    downloadCounter(host);
    host.send("I");
    BoardSnapshot paused =
        waitFor([](const BoardSnapshot& s) { return s.state == RunState::Paused; });
    for (int i = 1; i <= 3; ++i) {
        control().send(BoardCommand::step());
        BoardSnapshot s = control().fresh(2s);
        EXPECT_EQ(s.executed, paused.executed + static_cast<unsigned>(i));
        EXPECT_EQ(s.state, RunState::Paused);
    }
    host.send("J");
    BoardSnapshot running =
        waitFor([](const BoardSnapshot& s) { return s.state == RunState::Running; });
    EXPECT_GE(running.executed, paused.executed + 3);
}

TEST_F(FrontPanelLine, StepsAndRunContinueTheCountWithoutAGap) {
    SerialHost host(path_);
    downloadCounter(host);
    EXPECT_EQ(host.readLines(2, 2s), "0\r\n1\r\n");
    control().send(BoardCommand::pause());
    waitFor([](const BoardSnapshot& s) { return s.state == RunState::Paused; });
    std::string printed = host.readFor(150ms);
    for (int i = 0; i < 8; ++i)  // two turns of the loop: two prints
        control().send(BoardCommand::step());
    waitFor([](const BoardSnapshot& s) { return s.state == RunState::Paused; });
    control().send(BoardCommand::run());
    printed += host.readLines(3, 2s);
    std::vector<int> values;
    for (std::size_t at = 0; at < printed.size();) {
        std::size_t end = printed.find("\r\n", at);
        if (end == std::string::npos) break;
        values.push_back(std::stoi(printed.substr(at, end - at)));
        at = end + 2;
    }
    ASSERT_GE(values.size(), 3u);
    EXPECT_EQ(values.front(), 2);
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_EQ(values[i], values[i - 1] + 1) << printed;
}

TEST_F(FrontPanelLine, TenInstructionsASecondInRealTime) {
    SerialHost host(path_);
    downloadCounter(host);
    control().send(BoardCommand::speed(10));
    BoardSnapshot first = waitFor([](const BoardSnapshot& s) { return s.speed == 10; });
    std::this_thread::sleep_for(2s);
    BoardSnapshot last = control().fresh(2s);
    double seconds = static_cast<double>(last.time - first.time) / 1e6;
    auto ran = static_cast<double>(last.executed - first.executed);
    EXPECT_GE(seconds, 1.9);
    EXPECT_NEAR(ran, 10 * seconds, 2 + 0.2 * 10 * seconds);
}

TEST_F(FrontPanelLine, PinDrivenHighShowsInThePinAnswer) {
    SerialHost host(path_);
    host.send("K0\rM0\rN0\r");
    control().send(BoardCommand::drive(3, PinDrive::High));
    waitFor([](const BoardSnapshot& s) { return s.drivenPins == 8; });
    for (int i = 0; i < 10; ++i) {
        host.send("H");
        std::string answer = host.readLines(1, 2s);
        ASSERT_FALSE(answer.empty());
        EXPECT_EQ((std::stoi(answer) >> 3) & 1, 1) << answer;
        std::this_thread::sleep_for(17ms);  // the floating inputs around it move
    }
}

TEST_F(FrontPanelLine, Ad0HeldAt200AndBackToTheWaveform) {
    SerialHost host(path_);
    control().send(BoardCommand::analogue(0, 200));
    waitFor([](const BoardSnapshot& s) { return s.analogueOverridden[0]; });
    host.send("E");
    EXPECT_EQ(host.readLines(1, 2s), "200\r\n");
    control().send(BoardCommand::automatic(0));
    waitFor([](const BoardSnapshot& s) { return !s.analogueOverridden[0]; });
    std::set<std::string> values;
    for (int i = 0; i < 8; ++i) {
        host.send("E");
        values.insert(host.readLines(1, 2s));
        std::this_thread::sleep_for(23ms);
    }
    EXPECT_GE(values.size(), 4u);
}

// Bytes a second the board sent over `duration`, by its own count of prints of "123".
double PrintLoopRate(board::BoardControl& control, std::chrono::milliseconds duration) {
    BoardSnapshot first = control.fresh(1s);
    std::this_thread::sleep_for(duration);
    BoardSnapshot last = control.fresh(1s);
    double seconds = static_cast<double>(last.time - first.time) / 1e6;
    return static_cast<double>(last.printedTotal - first.printedTotal) * 5 / seconds;
}

// Measured in turns, alone and watched, so that a load on the machine hits both alike;
// the best turn of each is compared.
TEST_F(FrontPanelLine, SnapshotsThirtyTimesASecondDoNotSlowTheFullSpeedPrintLoop) {
    SerialHost host(path_);
    host.send(DownloadBytes('p', PrintEvery(123, 0)));
    std::atomic<bool> reading{true};
    std::thread reader([&] {
        while (reading)
            host.readFor(50ms);
    });
    std::atomic<bool> watching{false};
    std::atomic<bool> done{false};
    std::atomic<std::uint64_t> seen{0};
    std::thread panel([&] {
        while (!done) {
            if (watching) seen = control().latest().sequence;
            std::this_thread::sleep_for(33ms);
        }
    });
    double alone = 0;
    double watched = 0;
    for (int turn = 0; turn < 3; ++turn) {
        watching = false;
        alone = std::max(alone, PrintLoopRate(control(), 500ms));
        watching = true;
        std::uint64_t before = seen;
        watched = std::max(watched, PrintLoopRate(control(), 500ms));
        EXPECT_GT(seen.load(), before);  // the panel saw new snapshots all along
    }
    done = true;
    reading = false;
    panel.join();
    reader.join();

    RecordProperty("alone_bytes_per_second", static_cast<int>(alone));
    RecordProperty("watched_bytes_per_second", static_cast<int>(watched));
    EXPECT_GE(alone, 50'000);  // the line carries 100,000 bytes a second
    EXPECT_GE(watched, 0.85 * alone) << "alone " << alone << " B/s, watched " << watched;
}

// A panel keeps its control across a restart; a stopped board takes no snapshots and
// fresh() gives up after its timeout.
TEST_F(FrontPanelLine, ControlServesEachNewRunOfTheBoard) {
    control().send(BoardCommand::speed(100));
    BoardSnapshot before = waitFor([](const BoardSnapshot& s) { return s.speed == 100; });
    board_.stop();
    auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(control().fresh(200ms).sequence, before.sequence);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s);

    path_ = board_.start();
    ASSERT_FALSE(path_.empty());
    BoardSnapshot after =
        waitFor([&](const BoardSnapshot& s) { return s.sequence > before.sequence; });
    EXPECT_EQ(after.speed, board::kFullSpeed);  // a new board starts at full speed
    control().send(BoardCommand::speed(1));
    waitFor([](const BoardSnapshot& s) { return s.speed == 1; });
}

}  // namespace
}  // namespace board_test
