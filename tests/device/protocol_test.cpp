// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of each command as the board receives them.

#include "device/protocol.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "device/pty_peer.h"
#include "serial/clock.h"
#include "serial/port.h"
#include "support/pseudo_terminal.h"

namespace {

using device_test::Clock;
using device_test::MillisBetween;
using device_test::PtyPeer;

// Checks the bytes that the device's send functions put on the line, each compared as one string
// with what the peer end of a pseudo-terminal received. The send calls take no port argument: they
// write to the one that serial::PortOpen opened last, so a port must be open before any of them.
// Number formatting is tested by itself, without a port. Where pauses matter, the time is taken
// around the calls on the sending side.
TEST(DecimalText, SignDigitsNoPadding) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The last row has no positive counterpart in 64 bits, so a conversion that negates first and
    // then prints digits would overflow on it.
    const std::vector<Case> cases = {
        {0, "0"},
        {7, "7"},
        {-5, "-5"},
        {300, "300"},
        {65535, "65535"},
        {1000000, "1000000"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(device::DecimalText(c.value), c.text);
}

class ProtocolWireTest : public ::testing::Test {
  protected:
    void SetUp() override {
        serial::ClockReset();
        // A failed open is fatal here, so the test body does not run without its port.
        ASSERT_EQ(serial::PortOpen(peer.portSettings()), 1);
    }

    // Waits for `count` bytes, then 10 ms more, so that surplus bytes also reach the string the
    // caller compares. Nothing is forgotten in between: the result holds everything since the
    // fixture was built.
    std::string Settle(std::size_t count) {
        EXPECT_TRUE(peer.waitForBytes(count));
        serial::WaitMillis(10);
        return peer.received();
    }

    PtyPeer peer;
};

TEST_F(ProtocolWireTest, SettingsCarryLetterNumberAndReturn) {
    device::SendSetting(device::kSetRegisterA, 300);
    device::SendSetting(device::kSetPortOutput, -5);
    device::SendSetting(device::kSetPwmFrequency, 0);
    EXPECT_EQ(Settle(11), "R300\rL-5\rV0\r");
}

TEST_F(ProtocolWireTest, SingleLettersAndDownloadPieces) {
    device::SendStop();
    device::SendGo();
    device::SendWaveformHeader();
    device::SendDownloadHeader(device::kEepromDownloadLetter, 12);
    // A program word and an input number go out as bare decimals ended by a return, with no letter
    // before them.
    device::SendProgramWord(18944);
    device::SendInputNumber(-1);
    EXPECT_EQ(Settle(16), "IJQe12\r18944\r-1\r");
}

TEST_F(ProtocolWireTest, WaveformValuesFollowOneAnother) {
    // Values above 255 are sent as they stand, not reduced to a byte.
    const std::vector<std::int64_t> values = {0, 1, 128, 200, 254, 255, 256, 300};
    const Clock::time_point started = Clock::now();
    for (std::int64_t value : values)
        device::SendWaveformValue(value);
    // At least 1 ms per value, so 8 ms for these eight.
    EXPECT_GE(MillisBetween(started, Clock::now()), static_cast<double>(values.size()));
    EXPECT_EQ(Settle(27), "0\r1\r128\r200\r254\r255\r256\r300\r");
}

TEST_F(ProtocolWireTest, RequestReadsTheAnswerModulo256) {
    // The answer is queued before the request is made; 300 comes back as 300 - 256 = 44.
    peer.send("300\r");
    serial::WaitMillis(20);
    EXPECT_EQ(device::Request(device::kRequestRegisterA), 44);
    EXPECT_EQ(Settle(1), "A");
}

TEST_F(ProtocolWireTest, ClosingBurstSendsAThousandPinRequestsOverASecond) {
    const Clock::time_point started = Clock::now();
    device::SendClosingBurst();
    EXPECT_GE(MillisBetween(started, Clock::now()), 1000.0);
    EXPECT_EQ(Settle(1000), std::string(1000, 'H'));
}

// A board that takes no data: the first "H" waits out its short time-out, the rest are refused
// at once and not waited after, so the closing is not held up. Once the board reads again,
// the burst goes out whole and paced as always.
TEST(ClosingBurstOnADeafBoard, EndsAtOnceAndGoesOutWholeOnceTheBoardReads) {
    using namespace std::chrono_literals;
    kestrum_testing::PseudoTerminal board;
    ASSERT_GT(board.stopReading(), 0u);
    ASSERT_EQ(serial::PortOpen(board.settings()), 1);
    const double deaf = kestrum_testing::MillisOf([] { device::SendClosingBurst(); });
    EXPECT_LT(deaf, 500.0);  // waited after each "H" it would take over a second
    std::string drained = board.receiveUntilQuiet(100ms);
    // Zero bytes are dropped, so what remains would be any "H" that got through.
    std::erase(drained, '\0');
    EXPECT_EQ(drained, "");

    // The port is not opened again: the refused writes must not have left it unusable.
    const double reading = kestrum_testing::MillisOf([] { device::SendClosingBurst(); });
    EXPECT_GE(reading, 1000.0);
    EXPECT_EQ(board.receive(1000, 3000ms), std::string(1000, 'H'));
    // The port outlives the test unless closed, while `board` ends with this scope.
    serial::PortClose();
}

}  // namespace
