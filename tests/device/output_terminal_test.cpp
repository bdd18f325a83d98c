// SPDX-License-Identifier: GPL-3.0-or-later
// The output terminal: what the board prints reaches the output line, four bytes a tick;
// the input field sends numbers. Bytes travel through a real pseudo-terminal.

#include "device/output_terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "device/output_text.h"
#include "device/pty_peer.h"
#include "serial/clock.h"
#include "serial/port.h"

namespace {

using device_test::Clock;
using device_test::MillisBetween;
using device_test::PtyPeer;

// An output line that also keeps every call made on it.
class CallLog : public device::PlainOutputLine {
  public:
    // Both overrides log the call first and then pass it on to the base, so text() still gives the
    // shown text while calls tells by its prefix how the text got there.
    void setText(std::string_view bytes) override {
        calls.push_back("set:" + std::string(bytes));
        PlainOutputLine::setText(bytes);
    }
    void append(std::string_view bytes) override {
        calls.push_back("append:" + std::string(bytes));
        PlainOutputLine::append(bytes);
    }
    std::vector<std::string> calls;
};

// Each test gets its own peer, link state and line, and starts with the port already open on the
// peer's pseudo-terminal.
class OutputTerminalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        serial::ClockReset();
        ASSERT_EQ(serial::PortOpen(peer.portSettings()), 1);
    }

    // Sends bytes as the board and waits until the port reports them all waiting.
    void BoardPrints(std::string_view bytes) {
        // The goal is counted from what already waits, so bytes still unread from an earlier call
        // do not satisfy the wait. Without the wait a tick could run before the bytes have crossed
        // the pseudo-terminal, and the four-byte groups would come out differently.
        const unsigned before = serial::PortBytesWaiting();
        peer.send(bytes);
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
        while (serial::PortBytesWaiting() < before + bytes.size() && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_EQ(serial::PortBytesWaiting(), before + bytes.size());
    }

    PtyPeer peer;
    device::LinkState state;
    CallLog line;
};

// Ten bytes make groups of 4, 4 and 2. The fourth tick finds nothing and makes no call, hence four
// expected texts but three appends.
TEST_F(OutputTerminalTest, ShowsFourBytesPerTickInOneAppend) {
    BoardPrints("0123456789");
    const std::vector<std::string> shown = {"0123", "01234567", "0123456789", "0123456789"};
    for (const std::string& expected : shown) {
        device::OutputTick(state, line);
        EXPECT_EQ(line.text(), expected);
    }
    EXPECT_EQ(line.calls, (std::vector<std::string>{"append:0123", "append:4567", "append:89"}));
    EXPECT_EQ(state.currentValue, '9');
}

// The limit of four counts bytes read, not characters shown: the first tick reads 1, 2, return and
// 3 but appends five characters. The current value ends as the return itself (13), not the blank
// put before it.
TEST_F(OutputTerminalTest, CarriageReturnShowsAsBlankAndReturn) {
    BoardPrints("12\r34\r");
    device::OutputTick(state, line);
    device::OutputTick(state, line);
    EXPECT_EQ(line.text(), "12 \r34 \r");
    EXPECT_EQ(line.calls, (std::vector<std::string>{"append:12 \r3", "append:4 \r"}));
    EXPECT_EQ(state.currentValue, 13);
}

// The explicit length 4 keeps the zero byte from ending the string. The last byte 0xff must give
// 255 and not -1, so the value is taken as unsigned.
TEST_F(OutputTerminalTest, OtherBytesAreShownUnchanged) {
    BoardPrints(std::string("\n\0\x7f\xff", 4));
    device::OutputTick(state, line);
    EXPECT_EQ(line.text(), std::string("\n\0\x7f\xff", 4));
    EXPECT_EQ(state.currentValue, 255);
}

// The old bytes are already waiting when the tick starts, so they must be dropped from the port as
// well as from the line. The second tick shows that they do not turn up late.
TEST_F(OutputTerminalTest, FreshRunDropsEarlierOutputWaitsAndClears) {
    BoardPrints("old");
    line.setText("p0  ");
    state.freshRun = true;
    const Clock::time_point tick = Clock::now();
    device::OutputTick(state, line);
    EXPECT_GE(MillisBetween(tick, Clock::now()), 1000.0);
    EXPECT_EQ(line.text(), "");
    EXPECT_FALSE(state.freshRun);
    EXPECT_EQ(serial::PortBytesWaiting(), 0u);

    device::OutputTick(state, line);
    EXPECT_EQ(line.text(), "") << "the purged bytes never show";
}

// The 300 ms delay puts the bytes inside the wait of at least a second, after the old input has
// been dropped. The same tick must then show them, with no second tick needed.
TEST_F(OutputTerminalTest, OutputDuringTheFreshWaitIsShownAfterTheClear) {
    line.setText("p0  ");
    state.freshRun = true;
    std::thread board([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        peer.send("new");
    });
    device::OutputTick(state, line);
    board.join();
    EXPECT_EQ(line.text(), "new");
}

TEST_F(OutputTerminalTest, TickWithoutOutputLeavesTheLineAlone) {
    line.setText("kept");
    // The setup call was logged too, so the log is emptied to leave only what the tick does.
    line.calls.clear();
    device::OutputTick(state, line);
    EXPECT_EQ(line.text(), "kept");
    EXPECT_TRUE(line.calls.empty());
}

TEST_F(OutputTerminalTest, EnterSendsTheParsedNumber) {
    struct Case {
        const char* typed;
        std::string wire;
    };
    // Malformed hex sends nothing, yet plain text that is no number, and empty text, send 0.
    // 0x80000000 is 2147483648, one above the largest signed 32-bit value, and goes out as
    // -2147483648.
    const std::vector<Case> cases = {
        {"42", "42\r"},   {"0x2A", "42\r"}, {"0xZZ", ""}, {"abc", "0\r"},
        {"0b101", "5\r"}, {"-7", "-7\r"},   {"", "0\r"},  {"0x80000000", "-2147483648\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        peer.forget();
        device::InputKeyDown(device::kEnterKey, c.typed);
        // With no bytes expected there is no count to wait for, so a fixed pause gives an unwanted
        // byte time to arrive.
        if (c.wire.empty()) {
            serial::WaitMillis(50);
        } else {
            ASSERT_TRUE(peer.waitForBytes(c.wire.size()));
            // The wait ends as soon as the expected count is there; the short pause lets surplus
            // bytes arrive so that the comparison sees them.
            serial::WaitMillis(5);
        }
        EXPECT_EQ(peer.received(), c.wire);
    }
}

// The text is a valid number, so the key alone decides. A line feed (10) does not count as Enter.
TEST_F(OutputTerminalTest, OtherKeysSendNothing) {
    device::InputKeyDown(10, "42");
    device::InputKeyDown('A', "42");
    serial::WaitMillis(50);
    EXPECT_EQ(peer.received(), "");
}

// Only a return at the very end copies the text: "1\r2" has one in the middle and leaves the line
// as it was.
TEST(InputChanged, CopiesTextEndingInReturn) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"12\r", "12\r"}, {"\r", "\r"}, {"12", "before"}, {"", "before"}, {"1\r2", "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        device::PlainOutputLine line;
        line.setText("before");
        device::InputChanged(c.text, line);
        EXPECT_EQ(line.text(), c.shown);
    }
}

}  // namespace
