// SPDX-License-Identifier: GPL-3.0-or-later
// The Win32 back end on a real COM port, with the virtual board (kestrum-board, run by
// with_board_on_com.sh) at its far end: the port opens raw at 1,000,000 baud, the board's
// answers arrive byte for byte, the read time-out holds from both sides, the waiting count
// and purge see what arrived, and ReadNumber reads the board's numbers. The port is named by
// $KESTRUM_COM_PORT (COM5 in CI). Under wine the far end is a pseudo-terminal, so a hang-up
// and the line's speed are Linux's, not Windows': those are tested on Linux only.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "serial/port.h"
#include "serial/port_name_mapping.h"
#include "serial/read_number.h"
#include "support/port_reading.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using kestrum_testing::MillisSince;
using kestrum_testing::ReadPortBytes;

std::string ComPortSettings() {
    const char* port = std::getenv("KESTRUM_COM_PORT");
    return std::string(port != nullptr ? port : "COM5") + ":1000000,N,8,1";
}

class ComPort : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(serial::PortOpen(ComPortSettings()), 1);
        serial::PortPurge();
    }
    void TearDown() override { serial::PortClose(); }
};

TEST_F(ComPort, TheBoardsAnswersArriveByteForByteWithTheirCrAndLf) {
    kestrum_testing::ExpectAnswers({
        {"R17\rA", "17\r\n"},
        {"T-1\rC", "255\r\n"},
        {"U9\rD", "9\r\n"},
        {"R0\rS13\rAB", "0\r\n13\r\n"},
    });
    EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Open);
}

TEST_F(ComPort, AReadWithNothingComingEndsAfterItsTimeOut) {
    struct Case {
        int constant;
        double atLeast;
        double atMost;
    };
    for (const Case c : {Case{300, 290, 1500}, Case{40, 35, 800}}) {
        SCOPED_TRACE(c.constant);
        ASSERT_TRUE(serial::PortSetTimeouts(c.constant));
        const auto start = Clock::now();
        EXPECT_EQ(serial::PortReadByte(), -1);
        const double took = MillisSince(start);
        EXPECT_GE(took, c.atLeast);
        EXPECT_LE(took, c.atMost);
    }
}

// A byte that is there ends the read at once, long before the time-out would.
TEST_F(ComPort, AnAnswerEndsTheReadAsSoonAsItIsThere) {
    ASSERT_TRUE(serial::PortSetTimeouts(2000));
    ASSERT_TRUE(serial::PortWriteText("R5\r"));
    for (int i = 0; i < 20; ++i) {
        const auto start = Clock::now();
        ASSERT_TRUE(serial::PortWriteText("A"));
        EXPECT_EQ(ReadPortBytes(3), "5\r\n");
        EXPECT_LT(MillisSince(start), 500);
    }
}

TEST_F(ComPort, TheWaitingCountSeesTheAnswersAndPurgeDropsThem) {
    kestrum_testing::ExpectWaitingCountAndPurge();
    ASSERT_TRUE(serial::PortSetTimeouts(40));
    EXPECT_EQ(serial::PortReadByte(), -1);
}

TEST_F(ComPort, ReadNumberReadsTheBoardsNumbers) {
    for (const int value : {0, 7, 200, 255}) {
        ASSERT_TRUE(serial::PortWriteText("R" + std::to_string(value) + "\rA"));
        EXPECT_EQ(serial::ReadNumber(), value);
        EXPECT_EQ(serial::PortReadByte(), '\n');
    }
}

// What a reconnecting command asks while its port is lost: whether the name stands again.
TEST(ComPortName, StandsWhileTheSystemKnowsThePort) {
    const std::string port = serial::DeviceNameOf(ComPortSettings());
    EXPECT_TRUE(serial::DeviceStandsAt(*serial::DevicePathOf(port)));
    EXPECT_FALSE(serial::DeviceStandsAt(*serial::DevicePathOf("COM77")));
}

}  // namespace
