// SPDX-License-Identifier: GPL-3.0-or-later
// The port service's calls as the device sees them, through the recording backend: the
// order of an open, the control lines, the failed and refused opens, a vanished line.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "serial/port.h"
#include "serial/read_number.h"
#include "serial/recording_device.h"

namespace {

using Calls = std::vector<std::string>;
// Drives the port service against a device that logs each call as a short string, then compares
// the log with the exact sequence expected. No test hands the device to the service: the fixture
// only has to construct it before PortOpen. Most tests open the port, clear the log so that the
// open's own entries drop out, make their calls and compare. Switches on the device play a refused
// open, refused settings, an odd baud rate, a silent board or a vanished line.
constexpr const char* kCom4 = "COM4:1000000,N,8,1";

class PortOnRecordingDevice : public ::testing::Test {
  protected:
    // Runs before the member below is destroyed, so the port is closed while its device still
    // exists.
    void TearDown() override { serial::PortClose(); }
    serial::RecordingDevice line;
};

TEST_F(PortOnRecordingDevice, OpenAppliesTheLineThenDropsDtrAndRtsThenSetsTimeouts) {
    EXPECT_EQ(serial::PortOpen(kCom4), 1);
    EXPECT_EQ(line.calls(),
              (Calls{"open COM4", "configure", "dtr off", "rts off", "timeouts 300"}));
    EXPECT_FALSE(line.dtr());
    EXPECT_FALSE(line.rts());
    EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Open);
}

TEST_F(PortOnRecordingDevice, ControlLinesChangeOnlyWhenAsked) {
    serial::PortOpen(kCom4);
    line.clearCalls();
    serial::PortSetDtr(true);
    EXPECT_TRUE(line.dtr());
    EXPECT_FALSE(line.rts());
    serial::PortSetRts(true);
    EXPECT_TRUE(line.rts());
    serial::PortSetDtr(false);
    EXPECT_FALSE(line.dtr());
    EXPECT_TRUE(line.rts());
    serial::PortSetRts(false);
    // Compares the whole log, so a call that also touched the other control line would show up as
    // an extra entry.
    EXPECT_EQ(line.calls(), (Calls{"dtr on", "rts on", "dtr off", "rts off"}));
    // Reopening drops both again, and nothing else touches them.
    serial::PortSetDtr(true);
    // A write, a read and a purge run while DTR is up, to show that they leave it up.
    serial::PortWriteText("E");
    serial::PortReadByte();
    serial::PortPurge();
    EXPECT_TRUE(line.dtr());
    serial::PortOpen(kCom4);
    EXPECT_FALSE(line.dtr());
    EXPECT_FALSE(line.rts());
}

TEST_F(PortOnRecordingDevice, ReopenClosesTheHeldDeviceFirst) {
    serial::PortOpen(kCom4);
    line.clearCalls();
    serial::PortOpen("COM5:1000000,N,8,1");
    // Stops the test here if the log is too short, since the next lines index into it.
    ASSERT_GE(line.calls().size(), 2U);
    EXPECT_EQ(line.calls()[0], "close");
    EXPECT_EQ(line.calls()[1], "open COM5");
    EXPECT_EQ(line.openCount(), 2);
}

TEST_F(PortOnRecordingDevice, FailedOpenMakesEveryLaterCallFailWithoutTouchingTheLine) {
    serial::PortOpen(kCom4);
    line.failOpens(true);
    // Cleared before the failing open, so the log starts with the close of the device still held.
    line.clearCalls();
    EXPECT_EQ(serial::PortOpen(kCom4), 0);
    EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Failed);
    EXPECT_FALSE(serial::PortSetTimeouts(1200));
    EXPECT_FALSE(serial::PortSetQueueSizes(512));
    EXPECT_FALSE(serial::PortWriteText("I"));
    EXPECT_FALSE(serial::PortWriteByte(13));
    EXPECT_EQ(serial::PortReadByte(), -1);
    EXPECT_EQ(serial::PortBytesWaiting(), 0U);
    EXPECT_FALSE(serial::PortSetDtr(true));
    EXPECT_FALSE(serial::PortSetRts(true));
    serial::PortPurge();
    // The close and the failed open are the whole log: none of the nine calls after them reached
    // the device. Each reports failure in its own way, with false, -1 or 0 bytes.
    EXPECT_EQ(line.calls(), (Calls{"close", "open COM4 failed"}));
    EXPECT_EQ(line.written(), "");

    line.failOpens(false);
    EXPECT_EQ(serial::PortOpen(kCom4), 1) << "the next open starts afresh";
}

TEST_F(PortOnRecordingDevice, RefusedLineSettingsGiveZeroButKeepTheDeviceOpen) {
    line.failConfigure(true);
    EXPECT_EQ(serial::PortOpen(kCom4), 0);
    EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Open);
    // Refused settings do not cut the open short: both control lines still drop and the timeouts
    // are still set. A result of 0 therefore does not mean that the port is closed.
    EXPECT_EQ(line.calls(),
              (Calls{"open COM4", "configure failed", "dtr off", "rts off", "timeouts 300"}));
    EXPECT_TRUE(serial::PortWriteText("I"));
    EXPECT_EQ(line.written(), "I");
}

// A driver may take the request for 1,000,000 baud and run at a rate of its own; a line more
// than 3 % off garbles every frame.
TEST_F(PortOnRecordingDevice, LineReportedFarFromOneMegabaudGivesZeroButStaysOpen) {
    struct Case {
        const char* what;
        std::optional<long> baud;
        int result;
    };
    // The limits are inclusive. 3 % of 1,000,000 is 30,000, so 970,000 and 1,030,000 pass while
    // one baud further fails; 921,600 is 7.84 % slow. A driver that reports no rate gets the
    // benefit of the doubt.
    const Case cases[] = {
        {"exactly the rate", 1'000'000, 1},
        {"a bridge 2 % fast", 1'020'000, 1},
        {"3 % slow, the edge", 970'000, 1},
        {"3 % fast, the edge", 1'030'000, 1},
        {"just beyond 3 % slow", 969'999, 0},
        {"just beyond 3 % fast", 1'030'001, 0},
        {"a UART that stayed at 9,600", 9'600, 0},
        {"the nearest common rate", 921'600, 0},
        {"a driver that does not say", std::nullopt, 1},
    };
    serial::PortOpen(kCom4);  // each case then closes the device held before
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        line.reportRate(c.baud);
        // Both records are emptied, or the "I" written in the case before would count in this one.
        line.clearCalls();
        line.clearWritten();
        EXPECT_EQ(serial::PortOpen(kCom4), c.result);
        EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Open);
        // The log is the same for every case, so the rate changes only the result of PortOpen, not
        // the steps it takes.
        EXPECT_EQ(line.calls(),
                  (Calls{"close", "open COM4", "configure", "dtr off", "rts off", "timeouts 300"}));
        EXPECT_TRUE(serial::PortWriteText("I"));
        EXPECT_EQ(line.written(), "I");
    }
}

TEST_F(PortOnRecordingDevice, ServiceCallsReachTheDeviceAsGiven) {
    serial::PortOpen(kCom4);
    line.clearCalls();
    serial::PortSetQueueSizes(512);
    serial::PortSetTimeouts(1200);
    serial::PortSetTimeouts(-5);  // no negative waits
    // Empty text leaves no entry in the log below.
    serial::PortWriteText("");
    serial::PortWriteText("R12");
    // 269 is 256 + 13, so only the low byte goes out: 13, a carriage return.
    serial::PortWriteByte(269);
    line.feed("7");
    EXPECT_EQ(serial::PortBytesWaiting(), 1U);
    EXPECT_EQ(serial::PortReadByte(), '7');
    EXPECT_EQ(serial::PortReadByte(), -1);
    serial::PortPurge();
    // Reads are logged by value: 55 is the character code of '7', and -1 is the read that found
    // nothing. The timeout of -5 arrives as 0.
    EXPECT_EQ(line.calls(), (Calls{"queues 512", "timeouts 1200", "timeouts 0", "write R12",
                                   "write \\r", "waiting 1", "read 55", "read -1", "purge"}));
    EXPECT_EQ(line.written(), "R12\r");
}

TEST_F(PortOnRecordingDevice, ResponderPlaysTheBoard) {
    // Whatever the responder returns for a write becomes input for the port, so "E" brings a
    // number and other text brings nothing.
    line.setResponder([](std::string_view sent) { return sent == "E" ? "123\r" : ""; });
    serial::PortOpen(kCom4);
    serial::PortWriteText("E");
    EXPECT_EQ(serial::ReadNumber(), 123);
    serial::PortWriteText("I");
    EXPECT_EQ(line.pendingInput(), "");
}

TEST_F(PortOnRecordingDevice, SilentBoardKeepsWhatWasFed) {
    serial::PortOpen(kCom4);
    line.feed("42\r");
    line.goSilent(true);
    EXPECT_EQ(serial::PortBytesWaiting(), 0U);
    // No digit arrives, so the number is 0; the fed bytes stay queued and come out whole after the
    // silence ends.
    EXPECT_EQ(serial::ReadNumber(), 0);
    line.goSilent(false);
    EXPECT_EQ(serial::ReadNumber(), 42);
}

TEST_F(PortOnRecordingDevice, VanishedLineFailsEveryCallUntilItComesBackAndIsReopened) {
    serial::PortOpen(kCom4);
    line.feed("9");
    line.vanish();
    // The "9" was fed before the line vanished, yet it can no longer be read.
    EXPECT_EQ(serial::PortReadByte(), -1);
    EXPECT_FALSE(serial::PortWriteText("I"));
    EXPECT_FALSE(serial::PortSetDtr(true));
    EXPECT_EQ(serial::PortBytesWaiting(), 0U);
    EXPECT_EQ(serial::PortOpen(kCom4), 0);
    line.comeBack();
    EXPECT_EQ(serial::PortOpen(kCom4), 1);
    EXPECT_TRUE(serial::PortWriteText("I"));
}

TEST(EscapedBytes, ShowsControlBytesReadably) {
    // The length of 8 is given because the text holds a zero byte, where a plain C string would
    // end. The backslash comes out doubled, so it cannot be mistaken for the start of an escape.
    EXPECT_EQ(serial::EscapedBytes(std::string("p3\r\n\t\\\x00\xFF", 8)),
              "p3\\r\\n\\t\\\\\\x00\\xFF");
}

}  // namespace
