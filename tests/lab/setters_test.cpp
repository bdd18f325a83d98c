// SPDX-License-Identifier: GPL-3.0-or-later
// The setters, the PWM sliders, the input-queue guard and the board and port boxes on a
// recording line: which bytes go out in which writes, and what the user is shown.

#include "lab/setters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/output_text.h"
#include "editor/number_notation.h"
#include "lab/input_queue_guard.h"
#include "lab/lab_fakes.h"
#include "lab/port_boxes.h"
#include "serial/port.h"
#include "serial/recording_device.h"

namespace {

using Calls = std::vector<std::string>;
using lab::Setter;
using lab_test::RecordedCaption;
using lab_test::Shown;

// Opens the port on a recording line before each test. The line is a member, so it exists before
// SetUp runs and takes the calls that go through the port functions; the link is the state that
// the functions under test change.
class LineTest : public testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so no test works on a port
        // that did not open.
        ASSERT_EQ(serial::PortOpen("COM4:1000000,N,8,1"), 1);
        // Forgets the calls made by opening, so that a test sees only its own.
        line.clearCalls();
    }

    serial::RecordingDevice line;
    device::LinkState link;
};

using SetterTest = LineTest;

TEST_F(SetterTest, SendsTheLetterAndTheParsedValueThenCr) {
    struct Case {
        Setter setter;
        const char* text;
        const char* write;  // the letter and the number, in one write
        int value;
    };
    // Whatever notation was typed, the number goes out in decimal: "0x1F" is 1 * 16 + 15, sent as
    // 31. Text that is no number at all counts as 0 and is still sent.
    const Case cases[] = {
        {Setter::RegisterA, "0x1F", "write R31", 31},
        {Setter::RegisterA, "-5", "write R-5", -5},
        {Setter::RegisterA, "300", "write R300", 300},  // no range check
        {Setter::RegisterB, "0b101", "write S5", 5},
        {Setter::RegisterC, "abc", "write T0", 0},  // no number
        {Setter::RegisterD, "7", "write U7", 7},
        {Setter::PortOutput, "1", "write L1", 1},
        {Setter::PortDirection, "255", "write K255", 255},
        {Setter::Pullups, "0x0F", "write M15", 15},
        {Setter::Pulldowns, "2", "write N2", 2},
        {Setter::Pwm1, "128", "write O128", 128},
        {Setter::Pwm2, "0", "write P0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        line.clearCalls();
        lab::SendSetter(c.setter, c.text, link);
        EXPECT_EQ(line.calls("write"), (Calls{c.write, "write \\r"}));
        EXPECT_EQ(link.currentValue, c.value);
    }
}

TEST_F(SetterTest, AMalformedHexTextSendsNothingAndKeepsCurrentValue) {
    // Starting from 42 shows that the value is left alone. Unlike "abc", which sends 0, a hex
    // prefix with bad digits throws, and it does so before anything is written or stored.
    link.currentValue = 42;
    EXPECT_THROW(lab::SendSetter(Setter::RegisterA, "0xZZ", link), editor::ConversionError);
    EXPECT_EQ(line.written(), "");
    EXPECT_EQ(link.currentValue, 42);
}

TEST_F(SetterTest, PwmSlidersShowTheirPositionThenSendIt) {
    RecordedCaption label9(line);
    RecordedCaption label10(line);
    lab::PwmSliderChange(lab::PwmChannel::One, 16, label9);
    lab::PwmSliderChange(lab::PwmChannel::Two, 128, label10);
    // Each entry pairs the caption with the bytes already written when it was shown. The empty
    // text here means that the caption came before the first write; label10 finds only the first
    // slider's "O16\r", not its own value.
    EXPECT_EQ(label9.shown, (std::vector<Shown>{{"PWM1 = 16", ""}}));
    EXPECT_EQ(label10.shown, (std::vector<Shown>{{"PWM2 = 128", "O16\r"}}));
    EXPECT_EQ(line.calls("write"), (Calls{"write O16", "write \\r", "write P128", "write \\r"}));
}

using GuardTest = LineTest;

TEST_F(GuardTest, DiscardsOnlyMoreThanAThousandBytesWhileReadoutIsOffAndStopRequested) {
    struct Case {
        std::size_t waiting;
        bool readoutOn;
        bool stopRequested;
        bool discards;
    };
    // The limit itself is kept: 1000 bytes stay and 1001 go. The fourth and fifth cases have
    // enough bytes but miss one of the two other conditions each.
    const Case cases[] = {
        {1000, false, true, false}, {1001, false, true, true},   {5000, false, true, true},
        {1001, true, true, false},  {1001, false, false, false}, {0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.waiting) + (c.readoutOn ? " readout on" : "") +
                     (c.stopRequested ? " stop requested" : ""));
        // Cases that discard nothing leave their bytes in the queue; without this purge the 1001
        // bytes of the second case would come on top of the first case's 1000.
        serial::PortPurge();
        line.feed(std::string(c.waiting, '7'));
        EXPECT_EQ(lab::GuardInputQueue(c.readoutOn, c.stopRequested), c.discards);
        EXPECT_EQ(serial::PortBytesWaiting(), c.discards ? 0u : c.waiting);
    }
}

using PortBoxTest = LineTest;

TEST_F(PortBoxTest, ReopensThePortAndSaysWhetherItOpened) {
    device::PlainOutputLine edit8;
    link.portReady = true;
    EXPECT_TRUE(lab::ReopenPort(link, "COM7:", "Nano", edit8));
    // The box text ends in a colon: the device is opened by the name without it, while the link
    // keeps the full settings with the line parameters added.
    EXPECT_EQ(line.lastOpenedName(), "COM7");
    EXPECT_EQ(link.portSettings, "COM7:1000000,N,8,1");
    EXPECT_EQ(link.boardName, "Nano");
    EXPECT_TRUE(link.portReady);
    EXPECT_EQ(edit8.text(), "COM open");
    EXPECT_FALSE(line.dtr());

    // The link is still marked ready from the first reopen, so the check below shows that a failed
    // one clears the mark.
    line.failOpens(true);
    EXPECT_FALSE(lab::ReopenPort(link, "COM9:", "Pico", edit8));
    EXPECT_FALSE(link.portReady);
    EXPECT_EQ(edit8.text(), "COM error");
}

TEST_F(PortBoxTest, DtrIsRaisedForPicoExactly) {
    device::PlainOutputLine edit8;
    // Letter case and a trailing blank both count as another board. "Pico" comes first, so the
    // second case also shows that DTR is down after a reopen that follows one with DTR up.
    for (const char* board : {"Pico", "pico", "Pico ", "CH32", ""}) {
        SCOPED_TRACE(board);
        lab::ReopenPort(link, "COM4:", board, edit8);
        EXPECT_EQ(line.dtr(), std::string(board) == "Pico");
    }
}

}  // namespace
