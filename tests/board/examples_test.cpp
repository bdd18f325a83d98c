// SPDX-License-Identifier: GPL-3.0-or-later
// The programs in examples/ run on the board and do what their remarks say.

#include <gtest/gtest.h>

#include "example_program.h"
#include "program_runner.h"

namespace board_test {
namespace {

using board::kMicrosPerMilli;

// Starts the program and hands the runner over; the caller then moves the time with runFor. The
// check is an EXPECT because an ASSERT needs a function returning void.
ProgramRunner RunExample(const std::string& name) {
    ProgramRunner run;
    std::vector<std::uint16_t> words = Words(ReadExample(name));
    EXPECT_FALSE(words.empty()) << name;
    run.start(words);
    return run;
}

TEST(Examples, CounterPrintsTenValuesASecond) {
    ProgramRunner run = RunExample("counter.pbas");
    // The prints come at 0, 100 and so on up to 900 ms; stopping at 950 keeps the eleventh out.
    run.runFor(950 * kMicrosPerMilli);
    EXPECT_EQ(run.printed, "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n");
}

TEST(Examples, RunningLightWalksAcrossPout) {
    ProgramRunner run = RunExample("running_light.pbas");
    // Half a step in, so each sample falls in the middle of the 100 ms a light stays on, not at a
    // change.
    run.runFor(50 * kMicrosPerMilli);
    std::vector<int> seen;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(run.io.pdir(), 255);
        seen.push_back(run.io.pins(run.now));
        run.runFor(100 * kMicrosPerMilli);
    }
    // Eight positions, then the walk starts over: samples nine and ten are 1 and 2 again.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 8, 16, 32, 64, 128, 1, 2}));
}

TEST(Examples, Ad0ReadoutPrintsTheWaveformEvery10ms) {
    ProgramRunner run = RunExample("ad0_readout.pbas");
    // Each entry holds its own index and the table moves on one entry per millisecond, so a
    // printed value is the time of its reading. The next, 40, lies beyond the 35 ms.
    board::Waveform ramp{};
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<std::uint8_t>(i);
    run.io.setWaveform(ramp);
    run.runFor(35 * kMicrosPerMilli);
    EXPECT_EQ(run.printed, "0\r\n10\r\n20\r\n30\r\n");
}

TEST(Examples, InputDoublePrintsTwiceTheNumber) {
    ProgramRunner run = RunExample("input_double.pbas");
    // Lets the program reach its input instruction, so that it is waiting when the number is
    // offered.
    run.runFor(kMicrosPerMilli);
    run.interpreter.offerInput(21, run.now);
    run.runFor(kMicrosPerMilli);
    run.interpreter.offerInput(200, run.now);
    run.runFor(kMicrosPerMilli);
    // Arithmetic is modulo 256: 2 * 200 = 400, and 400 - 256 = 144.
    EXPECT_EQ(run.printed, "42\r\n144\r\n");
}

TEST(Examples, BlinkFiveTimesCountsDownAndEnds) {
    ProgramRunner run = RunExample("blink_five_times.pbas");
    run.runFor(100 * kMicrosPerMilli);
    EXPECT_EQ(run.io.pins(run.now) & 1, 1);
    // Samples at 100 and 350 ms catch the light on and then off; the 2.5 s after that leave time
    // for the other blinks.
    run.runFor(250 * kMicrosPerMilli);
    EXPECT_EQ(run.io.pins(run.now) & 1, 0);
    run.runFor(2500 * kMicrosPerMilli);
    EXPECT_EQ(run.printed, "5\r\n4\r\n3\r\n2\r\n1\r\n");
    EXPECT_EQ(run.interpreter.state(), board::ProgramState::Stopped);
    // An empty stack at the end shows that no subroutine call was left open.
    EXPECT_EQ(run.interpreter.stackDepth(), 0u);
}

}  // namespace
}  // namespace board_test
