// SPDX-License-Identifier: GPL-3.0-or-later
// The read's short spin over a real pseudo-terminal: a board that answers at once, as the
// spin is made for, then silence. The answers come exact whatever another holder of the line
// set, and a wait for a silent board costs no processor time, however fast the answers before
// it came.

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "serial/foreign_read_settings.h"
#include "serial/port.h"
#include "serial/read_number.h"
#include "support/pseudo_terminal.h"

namespace {

using kestrum_testing::MillisOf;
using kestrum_testing::PseudoTerminal;
using kestrum_testing::ThreadCpuMillis;
using serial_test::ForeignReadSettings;
using serial_test::kForeignSettings;
using serial_test::SetFromFarEnd;

// The board's side: answers each "E" with "123" CR at once, until destroyed or silenced.
class AnsweringBoard {
  public:
    explicit AnsweringBoard(PseudoTerminal& board) : board_(board) {
        thread_ = std::thread([this] { answer(); });
    }
    ~AnsweringBoard() {
        stop_ = true;
        thread_.join();
    }
    AnsweringBoard(const AnsweringBoard&) = delete;
    AnsweringBoard& operator=(const AnsweringBoard&) = delete;

    void silence() { silent_ = true; }

  private:
    void answer() {
        std::array<char, 64> request{};
        while (!stop_) {
            pollfd ready{.fd = board_.masterFd(), .events = POLLIN, .revents = 0};
            if (::poll(&ready, 1, 5) <= 0) continue;
            const ssize_t n = ::read(board_.masterFd(), request.data(), request.size());
            for (ssize_t i = 0; i < n && !silent_; ++i) {
                if (request[static_cast<std::size_t>(i)] == 'E') board_.send("123\r");
            }
        }
    }

    PseudoTerminal& board_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> silent_{false};
    std::thread thread_;
};

// Exchanges with the board; how many answers came exact.
int ExactAnswers(int exchanges) {
    int exact = 0;
    for (int i = 0; i < exchanges; ++i) {
        serial::PortWriteText("E");
        if (serial::ReadNumber() == 123) ++exact;
    }
    return exact;
}

struct SilentWait {
    int byte = -2;
    double millis = 0;
    double cpuMillis = 0;
};

SilentWait WaitOnSilence() {
    SilentWait wait;
    const double cpuBefore = ThreadCpuMillis();
    wait.millis = MillisOf([&] { wait.byte = serial::PortReadByte(); });
    wait.cpuMillis = ThreadCpuMillis() - cpuBefore;
    return wait;
}

class ReadSpinOnPseudoTerminal : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(serial::PortOpen(board.settings()), 1); }
    void TearDown() override { serial::PortClose(); }

    PseudoTerminal board;
};

// A spin that did not stop would keep a core busy for the whole second.
TEST_F(ReadSpinOnPseudoTerminal, ASilentSecondAfterFastAnswersCostsNoProcessorTime) {
    constexpr int kExchanges = 2000;
    constexpr int kC = 1000;
    AnsweringBoard answering(board);
    ASSERT_EQ(ExactAnswers(kExchanges), kExchanges);
    answering.silence();
    serial::PortSetTimeouts(kC);
    const SilentWait wait = WaitOnSilence();
    EXPECT_EQ(wait.byte, -1);
    EXPECT_GE(wait.millis, 1.0 + kC);
    EXPECT_LT(wait.millis, 1.0 + kC + 100.0);
    EXPECT_LT(wait.cpuMillis, 20.0);
}

// Another holder of the line (a terminal program; here the board's end) sets its read
// settings between the answers: every answer still comes whole and exact, and silence still
// ends the read after its own time-out.
TEST_F(ReadSpinOnPseudoTerminal, FastAnswersAndTheTimeoutHoldWhateverTheLineWasSetTo) {
    std::vector<ForeignReadSettings> cases(std::begin(kForeignSettings),
                                           std::end(kForeignSettings));
    cases.push_back({"VMIN 255, VTIME 0.1 s", 255, 1});
    constexpr int kExchanges = 300;
    constexpr int kC = 300;
    for (const ForeignReadSettings& settings : cases) {
        SCOPED_TRACE(settings.what);
        SetFromFarEnd(board, settings);
        serial::PortSetTimeouts(kC);
        {
            AnsweringBoard answering(board);
            EXPECT_EQ(ExactAnswers(kExchanges), kExchanges);
        }
        const SilentWait wait = WaitOnSilence();
        EXPECT_EQ(wait.byte, -1);
        EXPECT_GE(wait.millis, 1.0 + kC);
        EXPECT_LT(wait.millis, 1.0 + kC + 100.0);
    }
}

}  // namespace
