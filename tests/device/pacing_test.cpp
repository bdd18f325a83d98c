// SPDX-License-Identifier: GPL-3.0-or-later
// The pauses between the writes of a download and of a waveform, timed on the sending thread.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "device/download.h"
#include "device/output_text.h"
#include "device/protocol.h"
#include "device/timed_line.h"
#include "editor/program_list.h"
#include "serial/clock.h"
#include "serial/port.h"

namespace {

using device::DownloadKind;
using device_test::MillisFromTo;
using device_test::TimedCall;
using device_test::TimedLine;
using Clock = std::chrono::steady_clock;

// Fractions of a millisecond are kept, so the comparisons below are not affected by rounding.
double Millis(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The label line carries no word, so the header must announce 3 words for four lines between the
// markers.
editor::VectorProgramList ThreeWords() {
    return editor::VectorProgramList({std::string(editor::kStartMarker), "0x0101  A = 1",
                                      "0x0202  B = 2", "              L1:", "0x4A00  Nop",
                                      std::string(editor::kEndMarker)});
}

// All times are lower bounds in milliseconds.
struct Pacing {
    DownloadKind kind;
    const char* header;
    double afterHeaderToFirstWord;  // pause from the header's write to the first word's
    double wordToWord;              // pause from one word's write to the next
    double lastWordToReturn;
};

// The port settings are only prepared here: a download opens the port itself, while the waveform
// test has to open it first.
class PacingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        serial::ClockReset();
        state.portSettings = "COM4:1000000,N,8,1";
        state.boardName = "Pico";
    }

    TimedLine timed;
    device::LinkState state;
    device::PlainOutputLine line;
};

// Only minimum pauses are checked, because a busy machine can stretch a pause but not shorten it.
// A run waits 2 ms after the header and between words; the EEPROM waits 20 ms and then 10 ms.
TEST_F(PacingTest, DownloadsPauseAsTheBoardNeeds) {
    const std::vector<Pacing> pacings = {
        {DownloadKind::Run, "write p3\r", 1 + 1, 1 + 1, 1},
        {DownloadKind::Eeprom, "write e3\r", 20, 10, 10},
    };
    for (const Pacing& pacing : pacings) {
        SCOPED_TRACE(pacing.header);
        // Emptying the record makes write 0 the header of this download and not of the previous
        // one.
        timed.clear();
        device::RunDownload(pacing.kind, ThreeWords(), state, line);
        // Taken before the records are copied, so that the copying does not count towards the
        // pause after the last word.
        const Clock::time_point returned = Clock::now();
        const std::vector<TimedCall> calls = timed.calls();
        EXPECT_GE(MillisFromTo(calls, "rts off", pacing.header), 200.0);
        const std::vector<TimedCall> writes = timed.writes();
        // One header and three words. The check must stop the test on failure, since the indexes
        // below reach 3.
        ASSERT_EQ(writes.size(), 4u);
        EXPECT_EQ(writes[0].what, pacing.header);
        EXPECT_GE(Millis(writes[0].at, writes[1].at), pacing.afterHeaderToFirstWord);
        EXPECT_GE(Millis(writes[1].at, writes[2].at), pacing.wordToWord);
        EXPECT_GE(Millis(writes[2].at, writes[3].at), pacing.wordToWord);
        EXPECT_GE(Millis(writes[3].at, returned), pacing.lastWordToReturn);
        // 0x4A00 is 18944: the word after the label comes third, so the label caused no write.
        EXPECT_EQ(writes[3].what, "write 18944\r");
    }
}

// A value takes two writes, its digits and then the return, so three values give six writes with
// the returns at indexes 1, 3 and 5. The pause is measured from the return.
TEST_F(PacingTest, WaveformValuesAreOneMillisecondApart) {
    serial::PortOpen(state.portSettings);
    timed.clear();
    for (int value : {10, 20, 30})
        device::SendWaveformValue(value);
    const Clock::time_point returned = Clock::now();
    const std::vector<TimedCall> writes = timed.writes();
    ASSERT_EQ(writes.size(), 6u);
    for (std::size_t cr = 1; cr < writes.size(); cr += 2) {
        EXPECT_EQ(writes[cr].what, "write \r");
        // No write follows the last return, so the moment the call came back closes that interval.
        // In the message cr / 2 turns indexes 1, 3 and 5 into values 0, 1 and 2.
        const Clock::time_point next = cr + 1 < writes.size() ? writes[cr + 1].at : returned;
        EXPECT_GE(Millis(writes[cr].at, next), 1.0) << "after value " << cr / 2;
    }
}

}  // namespace
