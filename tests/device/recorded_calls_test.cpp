// SPDX-License-Identifier: GPL-3.0-or-later
// What device control asks of the port, call by call: control lines per board, and which
// bytes go out together in one write. The recording line stands in for the serial device.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "device/download.h"
#include "device/output_terminal.h"
#include "device/output_text.h"
#include "device/protocol.h"
#include "editor/program_list.h"
#include "serial/clock.h"
#include "serial/port.h"
#include "serial/port_services.h"
#include "serial/recording_device.h"
#include "serial/serial_device.h"

namespace {

using device::DownloadKind;
using Calls = std::vector<std::string>;

// Three kinds of line in one small program: markers, a label and two code lines. Only the code
// lines carry a word, so a download announces 2 and then sends 0x0101 as 257 and 0x4A00 as 18944.
editor::VectorProgramList TwoWordProgram() {
    return editor::VectorProgramList({std::string(editor::kStartMarker), "0x0101  A = 1",
                                      "              L1:", "0x4A00  Nop",
                                      std::string(editor::kEndMarker)});
}

// googletest builds a new fixture for each test, so the recorded calls, link state and output line
// start afresh. The serial clock lives outside the fixture, which is why SetUp resets it.
class RecordedCallsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        serial::ClockReset();
        state.portSettings = "COM4:1000000,N,8,1";
    }

    serial::RecordingDevice recording;
    device::LinkState state;
    device::PlainOutputLine line;
};

// The calls made after PortOpen has done its own (which end with setting the timeouts).
Calls CallsAfterOpen(const Calls& calls) {
    // The marker itself is skipped. When it was never recorded the result is empty, just as when
    // nothing followed it, so an open that fails partway also yields an empty list.
    const auto opened = std::find(calls.begin(), calls.end(), "timeouts 300");
    return opened == calls.end() ? Calls{} : Calls(opened + 1, calls.end());
}

TEST_F(RecordedCallsTest, DtrIsOnForPicoOnlyAndRtsIsOffBeforeTheHeader) {
    for (DownloadKind kind : {DownloadKind::Run, DownloadKind::Eeprom}) {
        const bool run = kind == DownloadKind::Run;
        // "pico", "Pico " and the empty name pin down an exact match: a difference in case or a
        // trailing blank already leaves DTR off.
        for (const std::string board : {"Pico", "Nano", "Tiny", "CH32", "pico", "Pico ", ""}) {
            SCOPED_TRACE("'" + board + (run ? "' run" : "' eeprom"));
            const bool dtrOn = board == "Pico";
            recording.clearCalls();
            state.boardName = board;
            device::RunDownload(kind, TwoWordProgram(), state, line);
            const Calls calls = CallsAfterOpen(recording.calls());
            // Must stop the test here, since the slice below would run past the end of a shorter
            // list.
            ASSERT_GE(calls.size(), 3u);
            EXPECT_EQ(Calls(calls.begin(), calls.begin() + 3),
                      (Calls{dtrOn ? "dtr on" : "dtr off", "rts off",
                             run ? "write p2\\r" : "write e2\\r"}));
            // Checked after the whole download, so a later call that flipped either line would
            // show up here even though the first three calls were right.
            EXPECT_EQ(recording.dtr(), dtrOn);
            EXPECT_FALSE(recording.rts());
        }
    }
}

TEST_F(RecordedCallsTest, DownloadSendsHeaderAndEachWordInOneWrite) {
    device::RunDownload(DownloadKind::Run, TwoWordProgram(), state, line);
    EXPECT_EQ(recording.calls("write"), (Calls{"write p2\\r", "write 257\\r", "write 18944\\r"}));
    EXPECT_EQ(recording.lastOpenedName(), "COM4");
}

TEST_F(RecordedCallsTest, RefusedLineSettingsCountAsAFailedOpen) {
    recording.failConfigure(true);
    // Starts as true so that the false expected below can only come from the failed open.
    state.portReady = true;
    device::RunDownload(DownloadKind::Run, TwoWordProgram(), state, line);
    EXPECT_EQ(line.text(), "COM error");
    EXPECT_FALSE(state.portReady);
    EXPECT_TRUE(CallsAfterOpen(recording.calls()).empty());
}

// The split into writes is part of what is compared: a setting sends its number and the CR
// separately, while a typed number goes out with its CR in one write. 0x2A is sent as decimal 42,
// and text that doesn't parse sends nothing.
TEST_F(RecordedCallsTest, EachCommandGoesOutInItsOwnWrites) {
    serial::PortOpen(state.portSettings);
    struct Case {
        const char* name;
        std::function<void()> send;
        Calls writes;
    };
    const std::vector<Case> cases = {
        {"setting",
         [] { device::SendSetting(device::kSetRegisterA, 300); },
         {"write R300", "write \\r"}},
        {"negative setting",
         [] { device::SendSetting(device::kSetPwm1, -5); },
         {"write O-5", "write \\r"}},
        {"stop", [] { device::StopProgram(); }, {"write I"}},
        {"go", [] { device::GoProgram(); }, {"write J"}},
        {"waveform header", [] { device::SendWaveformHeader(); }, {"write Q"}},
        {"waveform value", [] { device::SendWaveformValue(128); }, {"write 128", "write \\r"}},
        {"input number", [] { device::InputKeyDown(device::kEnterKey, "0x2A"); }, {"write 42\\r"}},
        {"bad input number", [] { device::InputKeyDown(device::kEnterKey, "0xZZ"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recording.clearCalls();
        c.send();
        EXPECT_EQ(recording.calls("write"), c.writes);
        // These commands don't wait for an answer; a read here would mean one had started to.
        EXPECT_TRUE(recording.calls("read").empty());
    }
}

TEST_F(RecordedCallsTest, RequestReadsTheAnswerAfterTheLetter) {
    serial::PortOpen(state.portSettings);
    recording.setResponder([](std::string_view sent) { return sent == "H" ? "300\r" : ""; });
    // The answer 300 doesn't fit in eight bits and comes back as 300 - 256 = 44.
    EXPECT_EQ(device::Request(device::kRequestPins), 44);
    EXPECT_EQ(recording.calls("write"), Calls{"write H"});
}

TEST_F(RecordedCallsTest, ClosingBurstSetsShortTimeoutsFirst) {
    serial::PortOpen(state.portSettings);
    recording.clearCalls();
    device::SendClosingBurst();
    const Calls calls = recording.calls();
    // One timeout call plus 1000 writes. Together with the two checks below, this leaves no room
    // for a read or any other call within the burst.
    ASSERT_EQ(calls.size(), 1001u);
    EXPECT_EQ(calls.front(), "timeouts 1");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "write H"), 1000);
}

// Two bytes are fed for four polls, so both branches run: "a" and "b" are read as 97 and 98, then
// two polls find nothing and no read follows them. An empty poll doesn't end the tick early.
TEST_F(RecordedCallsTest, TickPollsBeforeEachOfItsFourReads) {
    serial::PortOpen(state.portSettings);
    recording.feed("ab");
    recording.clearCalls();
    device::OutputTick(state, line);
    EXPECT_EQ(recording.calls(),
              (Calls{"waiting 2", "read 97", "waiting 1", "read 98", "waiting 0", "waiting 0"}));
    EXPECT_EQ(line.text(), "ab");
}

// A line that claims a byte waits but cannot deliver it.
class ByteThatNeverComes : public serial::SerialDevice {
  public:
    // Every setup call succeeds, so PortOpen accepts the device and the tick gets as far as the
    // failing read.
    bool configure() override { return true; }
    bool setTimeouts(const serial::Timeouts&) override { return true; }
    bool setQueueSizes(int) override { return true; }
    bool write(std::string_view) override { return true; }
    int readByte() override { return -1; }
    void purge() override {}
    unsigned bytesWaiting() override { return 1; }
    bool setDtr(bool) override { return true; }
    bool setRts(bool) override { return true; }
};

TEST(OutputTickOnAFailingRead, ShowsNothingThatDidNotArrive) {
    // A copy of the installed services with only the opener exchanged, so the rest of the port
    // works as before.
    serial::PortServices services = serial::InstalledPortServices();
    services.openDevice = [](const std::string&) { return std::make_unique<ByteThatNeverComes>(); };
    device::LinkState state;
    // This value and the text "kept" are marks: if the tick took the -1 for a byte, one of them
    // could change.
    state.currentValue = 7;
    device::PlainOutputLine line;
    line.setText("kept");
    {
        // Has to be in place before PortOpen, which gets its device from the installed opener. The
        // block's end removes it again, and the checks after it need only the state and the line.
        const serial::ScopedPortServices installed(std::move(services));
        ASSERT_EQ(serial::PortOpen("COM4:1000000,N,8,1"), 1);
        device::OutputTick(state, line);
    }
    EXPECT_EQ(line.text(), "kept");
    EXPECT_EQ(state.currentValue, 7);
}

}  // namespace
