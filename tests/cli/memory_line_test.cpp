// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual board on a line in memory (how "SIM" works on Windows), through the port
// service as every command uses it: the board's answers byte for byte, the read time-out
// from both sides, the waiting count and purge, one holder at a time, and a board that
// hangs up leaving the port lost. Run on Linux and, cross-built, under wine.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "board/memory_line.h"
#include "board/virtual_board.h"
#include "cli/memory_line_device.h"
#include "serial/port.h"
#include "serial/port_services.h"
#include "serial/serial_device.h"
#include "support/port_reading.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using kestrum_testing::MillisSince;
using kestrum_testing::ReadPortBytes;

constexpr const char* kSim = "SIM:1000000,N,8,1";

class BoardInMemory : public testing::Test {
  protected:
    void SetUp() override {
        line_ = board_.startInMemory();
        ASSERT_NE(line_, nullptr);
        serial::PortServices services = serial::InstalledPortServices();
        services.openDevice = [this](const std::string&) {
            return cli::MemoryLineDevice::open(line_);
        };
        installed_.emplace(std::move(services));
        ASSERT_EQ(serial::PortOpen(kSim), 1);
    }
    void TearDown() override {
        serial::PortClose();
        installed_.reset();
    }

    board::VirtualBoard board_;
    std::shared_ptr<board::MemoryLine> line_;
    std::optional<serial::ScopedPortServices> installed_;
};

TEST_F(BoardInMemory, TheBoardAnswersEveryRequestByteForByte) {
    ASSERT_TRUE(serial::PortWriteText("U9\r"));
    kestrum_testing::ExpectAnswers({
        {"R17\rA", "17\r\n"},
        {"T-1\rC", "255\r\n"},
        {"K255\rL165\rH", "165\r\n"},
        {"V3\rW2\rABCD", "17\r\n0\r\n255\r\n9\r\n"},
    });
}

TEST_F(BoardInMemory, AReadWithNothingComingEndsAfterItsTimeOutAndAnAnswerAtOnce) {
    const auto silent = Clock::now();
    EXPECT_EQ(serial::PortReadByte(), -1);
    EXPECT_GE(MillisSince(silent), 300);
    EXPECT_LE(MillisSince(silent), 1500);
    ASSERT_TRUE(serial::PortSetTimeouts(2000));
    const auto answered = Clock::now();
    ASSERT_TRUE(serial::PortWriteText("R4\rA"));
    EXPECT_EQ(ReadPortBytes(3), "4\r\n");
    EXPECT_LT(MillisSince(answered), 500);
}

TEST_F(BoardInMemory, TheWaitingCountSeesTheAnswersAndPurgeDropsThem) {
    kestrum_testing::ExpectWaitingCountAndPurge();
}

TEST_F(BoardInMemory, OneHolderAtATimeAndTheLineIsFreeAgainOnceClosed) {
    EXPECT_EQ(cli::MemoryLineDevice::open(line_), nullptr);
    serial::PortClose();
    EXPECT_NE(cli::MemoryLineDevice::open(line_), nullptr);
}

TEST_F(BoardInMemory, ABoardThatStopsLeavesThePortLostAndEveryCallFailsAtOnce) {
    board_.stop();
    const auto start = Clock::now();
    EXPECT_EQ(serial::PortReadByte(), -1);
    EXPECT_FALSE(serial::PortWriteText("A"));
    EXPECT_LT(MillisSince(start), 100);
    EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Lost);
    EXPECT_EQ(cli::MemoryLineDevice::open(line_), nullptr);
}

}  // namespace
