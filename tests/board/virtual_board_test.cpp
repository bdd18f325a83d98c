// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/virtual_board.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <thread>

#include "board/opcodes.h"
#include "program_text.h"
#include "serial_host.h"

namespace board_test {
namespace {

using board::Opcode;
using board::Word;
using namespace std::chrono_literals;

// Gives each test a board of its own, already running, which the test then drives from outside
// through a SerialHost on `path_`: command letters, numbers ended by CR, and downloaded programs.
// Hosts are locals of the test body, so they close before the board is destroyed. A fatal failure
// in SetUp keeps the body from running, so tests may rely on `path_`.
class VirtualBoardLine : public testing::Test {
  protected:
    void SetUp() override {
        path_ = board_.start();
        ASSERT_FALSE(path_.empty());
        ASSERT_TRUE(board_.running());
    }

    board::VirtualBoard board_;
    std::string path_;
};

TEST_F(VirtualBoardLine, AnswersEveryRequestAfterTheSettingsThatShowInIt) {
    struct Exchange {
        const char* sent;
        const char* answer;
    };
    // The rows run in order on one board and build on each other: the last one reads back what R,
    // S, T and U set in the first four. Values wrap to a byte, so 300 reads as 300 - 256 = 44 and
    // -1 as 255. In the H rows the bits set in K show L and the others show M: K15 with L255 and
    // M0 gives 15, and K0 with M170 gives 170.
    const Exchange exchanges[] = {
        {"R17\rA", "17\r\n"},
        {"S300\rB", "44\r\n"},
        {"T-1\rC", "255\r\n"},
        {"U9\rD", "9\r\n"},
        {"K255\rL165\rH", "165\r\n"},
        {"K15\rL255\rM0\rN255\rH", "15\r\n"},
        {"K0\rM170\rN85\rH", "170\r\n"},
        {"V3\rW2\rABCD", "17\r\n44\r\n255\r\n9\r\n"},
    };
    SerialHost host(path_);
    ASSERT_TRUE(host.isOpen());
    for (const Exchange& e : exchanges) {
        host.send(e.sent);
        std::string expected = e.answer;
        // Reading stops at the expected length, so a right answer costs no waiting. A surplus byte
        // fails this comparison or the next one.
        EXPECT_EQ(host.readBytes(expected.size(), 2s), expected) << e.sent;
    }
}

TEST_F(VirtualBoardLine, PwmSettingsShowOnAd1AndAd2) {
    SerialHost host(path_);
    host.send("O200\rP40\r");
    // After twelve time constants the remaining error is about 200 * e^-12, or 0.001, far below
    // one step of the reading.
    std::this_thread::sleep_for(600ms);  // twelve time constants of the low-pass
    host.send("FG");
    EXPECT_EQ(host.readLines(2, 2s), "200\r\n40\r\n");
}

TEST_F(VirtualBoardLine, Ad0FollowsEachNewWaveform) {
    SerialHost host(path_);
    for (int level : {77, 200, 0}) {
        std::string upload = "Q";
        // All the values of an upload are equal, so the answer to E does not depend on where in
        // the waveform the board is.
        for (int i = 0; i < 257; ++i)
            upload += std::to_string(level) + "\r";
        host.send(upload);
        host.send("E");
        EXPECT_EQ(host.readLines(1, 2s), std::to_string(level) + "\r\n");
    }
}

TEST_F(VirtualBoardLine, Ad0PlaysASineBeforeAnyUpload) {
    SerialHost host(path_);
    std::set<std::string> values;
    for (int i = 0; i < 8; ++i) {
        host.send("E");
        std::string answer = host.readLines(1, 2s);
        // One digit, CR and LF make three bytes. This must stop the test on a timeout, since
        // std::stoi throws on an empty string.
        ASSERT_GE(answer.size(), 3u);
        int value = std::stoi(answer);
        EXPECT_LE(value, 254);
        values.insert(answer);
        // Spreads the eight readings over different points of the wave. Several may still give the
        // same value, so the test asks for only three different ones.
        std::this_thread::sleep_for(17ms);
    }
    EXPECT_GE(values.size(), 3u);  // a sine, not a constant
}

TEST_F(VirtualBoardLine, RunDownloadStartsAProgramWhosePrintsEndInCrLf) {
    SerialHost host(path_);
    host.send(DownloadBytes('p', {Word(Opcode::Increment), Word(Opcode::PrintA),
                                  Word(Opcode::DelayMillis, 1), Word(Opcode::Goto, 0)}));
    // Goto 0 jumps to the Increment, so A goes up by one each round. Reading may bring in more
    // than five lines, hence the cut to 5 * 3 = 15 bytes.
    EXPECT_EQ(host.readLines(5, 2s).substr(0, 15), "1\r\n2\r\n3\r\n4\r\n5\r\n");
}

TEST_F(VirtualBoardLine, InputAReadsTheNumberTheHostTypes) {
    SerialHost host(path_);
    host.send(DownloadBytes('p', {Word(Opcode::InputA), Word(Opcode::Increment),
                                  Word(Opcode::PrintA), Word(Opcode::Goto, 0)}));
    // Leaves time for the download to finish and the program to reach InputA, so that 41 arrives
    // as its input.
    std::this_thread::sleep_for(50ms);
    host.send("41\r");
    EXPECT_EQ(host.readLines(1, 2s), "42\r\n");
    std::this_thread::sleep_for(50ms);  // until it waits again
    host.send("-1\r");
    EXPECT_EQ(host.readLines(1, 2s), "0\r\n");
}

TEST_F(VirtualBoardLine, StopHaltsThePrintsAndGoResumesThem) {
    SerialHost host(path_);
    host.send(DownloadBytes('p', PrintEvery(7, 5)));
    EXPECT_EQ(host.readLines(3, 2s), "7\r\n7\r\n7\r\n");
    host.send("I");
    // Lines already sent when the stop took effect are legitimate and are dropped here. In the 200
    // ms of silence that follow, a program still running would have printed about 40 times.
    host.readFor(50ms);  // what was on its way
    EXPECT_EQ(host.readFor(200ms), "");
    host.send("J");
    EXPECT_EQ(host.readLines(2, 2s).substr(0, 6), "7\r\n7\r\n");
}

// A host that closes and opens the line again in quick succession: the kernel hands what
// either side wrote to the other through a worker of its own, which a machine busy with many
// terminals may keep waiting well past a second, so each answer has ten seconds to come (it
// comes within milliseconds on a quiet machine; a lost one fails all the same).
constexpr auto kAnswerWithinReopening = 10s;

TEST_F(VirtualBoardLine, SurvivesTheHostClosingAndReopeningManyTimes) {
    for (int round = 0; round < 25; ++round) {
        SerialHost host(path_);
        ASSERT_TRUE(host.isOpen()) << "round " << round << ": " << strerror(host.openError());
        std::string value = std::to_string(round * 7);
        host.send("R" + value + "\rA");
        EXPECT_EQ(host.readLines(1, kAnswerWithinReopening), value + "\r\n") << "round " << round;
    }
}

TEST_F(VirtualBoardLine, TakesWhatTheHostSentJustBeforeClosing) {
    for (int round = 0; round < 5; ++round) {
        std::string value = std::to_string(70 + round);
        SerialHost(path_).send("R" + value + "\r");
        SerialHost host(path_);
        host.send("A");
        EXPECT_EQ(host.readLines(1, kAnswerWithinReopening), value + "\r\n") << "round " << round;
    }
}

TEST_F(VirtualBoardLine, OutputWhileNobodyListensIsLost) {
    {
        SerialHost host(path_);
        // A delay of 0 makes the program print as fast as the line allows.
        host.send(DownloadBytes('p', PrintEvery(123, 0)));
        EXPECT_EQ(host.readLines(1, 2s).substr(0, 5), "123\r\n");
    }
    std::this_thread::sleep_for(500ms);  // 50,000 bytes' worth of printing
    SerialHost host(path_);
    // Kept output would fill the terminal's buffer (over 10,000 bytes) while nobody read it.
    EXPECT_LT(host.waiting(), 4000u);
    host.purge();
    // The purge may cut a line in two, leaving "3\r\n" first. Waiting for two line ends ensures
    // one whole "123\r\n".
    EXPECT_NE(host.readLines(2, 2s).find("123\r\n"), std::string::npos);  // still running
}

TEST_F(VirtualBoardLine, NeverSendsFasterThanTheRealBoard) {
    SerialHost host(path_);
    host.send(DownloadBytes('p', PrintEvery(200, 0)));
    // Waits for the first print, so the measured span does not include the download or the
    // program's start.
    host.readLines(1, 2s);
    auto start = std::chrono::steady_clock::now();
    std::size_t received = host.readFor(1000ms).size();
    // The rate is judged by the time that really passed, as readFor() may return later than asked
    // on a busy machine.
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 100,000 bytes a second, plus the few milliseconds the board may catch up at once.
    EXPECT_LE(static_cast<double>(received), 100'000 * seconds + 1000);
    // Without this a board that sends nothing would pass.
    EXPECT_GT(received, 0u);
}

// The old host stays open across the restart, so the hangup comes from the board and the new line
// has to work beside it.
TEST_F(VirtualBoardLine, StoppingClosesTheLineAndStartGivesANewOne) {
    SerialHost host(path_);
    board_.stop();
    EXPECT_FALSE(board_.running());
    EXPECT_TRUE(host.seesHangup(2s));

    std::string again = board_.start();
    ASSERT_FALSE(again.empty());
    SerialHost second(again);
    second.send("R5\rA");
    EXPECT_EQ(second.readLines(1, 2s), "5\r\n");
}

TEST_F(VirtualBoardLine, EepromProgramStartsAgainWhenTheBoardStarts) {
    {
        SerialHost host(path_);
        // The program runs at once after this download as well, which the first 88 shows. After
        // the restart nothing is downloaded, so the prints can come only from what the board kept.
        host.send(DownloadBytes('e', PrintEvery(88, 20)));
        EXPECT_EQ(host.readLines(1, 2s), "88\r\n");
    }
    board_.stop();
    std::string again = board_.start();
    SerialHost host(again);
    // The host may come in the middle of a line.
    EXPECT_NE(host.readLines(3, 2s).find("88\r\n88\r\n"), std::string::npos);
}

// Unplugged, the board hangs up on its host like a vanished device; plugged in again it is
// on another terminal even when the host let go of the old one at once (the kernel would
// otherwise hand the freed number to the next terminal), and it starts afresh.
TEST_F(VirtualBoardLine, UnplugHangsUpAndTheBoardComesBackAfreshOnAnotherTerminal) {
    for (int replug = 0; replug < 3; ++replug) {
        SerialHost host(path_);
        ASSERT_TRUE(host.isOpen()) << replug;
        host.send("R9\rA");
        EXPECT_EQ(host.readLines(1, 2s), "9\r\n") << replug;
        // R9 was set just before, so an A that still answered 9 after the restart would show state
        // carried over.
        board_.unplug();
        EXPECT_FALSE(board_.running());
        EXPECT_TRUE(host.seesHangup(2s)) << replug;
        host.close();

        std::string again = board_.start();
        ASSERT_FALSE(again.empty()) << replug;
        // Compares with the terminal just left; one from an earlier round may come back.
        EXPECT_NE(again, path_) << replug;
        path_ = again;
        SerialHost next(path_);
        next.send("A");
        EXPECT_EQ(next.readLines(1, 2s), "0\r\n") << replug;  // a fresh start
    }
}

// A second start() leaves the running board on its line and returns the same path. Before the
// first start the path is empty. The board is then destroyed already stopped, which has to work
// too.
TEST(VirtualBoard, StartTwiceGivesTheSamePathAndStopTwiceIsHarmless) {
    board::VirtualBoard board;
    EXPECT_EQ(board.slavePath(), "");
    std::string path = board.start();
    EXPECT_EQ(board.start(), path);
    EXPECT_EQ(board.slavePath(), path);
    board.stop();
    board.stop();
    EXPECT_FALSE(board.running());
}

}  // namespace
}  // namespace board_test
