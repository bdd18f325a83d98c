// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/io_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace board_test {
namespace {

using board::IoModel;
using board::kMicrosPerMilli;
using board::Micros;

// AD0 moves through a table of 256 values, one each millisecond. The sine starts in the middle at
// 127, peaks at step 64 and is lowest at step 192, a value that still holds 999 us into its step.
TEST(IoModel, Ad0PlaysASineUntilATableReplacesIt) {
    IoModel io;
    EXPECT_EQ(io.analogue(0, 0), 127);
    EXPECT_EQ(io.analogue(0, 64 * kMicrosPerMilli), 254);
    EXPECT_EQ(io.analogue(0, 128 * kMicrosPerMilli), 127);
    EXPECT_EQ(io.analogue(0, 192 * kMicrosPerMilli + 999), 0);
    EXPECT_EQ(io.analogue(0, 256 * kMicrosPerMilli), 127);  // the period is 256 steps

    board::Waveform ramp{};
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<std::uint8_t>(255 - i % 256);
    io.setWaveform(ramp);
    // Step 300 is past the end of the table and reads entry 300 - 256 = 44, which is 255 - 44 =
    // 211.
    for (Micros step : {0, 1, 77, 255, 256, 300}) {
        EXPECT_EQ(io.analogue(0, step * kMicrosPerMilli), 255 - step % 256) << "step " << step;
    }
}

// Values are clamped and not cut to their low byte: 300 gives 255, where a plain cast would give
// 44.
TEST(IoModel, WaveformValuesOutsideAByteSaturate) {
    EXPECT_EQ(board::WaveformSample(-1), 0);
    EXPECT_EQ(board::WaveformSample(300), 255);
    EXPECT_EQ(board::WaveformSample(254), 254);
}

// A change of PWM reaches its input gradually, and the result is rounded to the nearest whole
// number: after 500 ms, ten time constants, 199.99 reads as 200. The filter remembers how far it
// has come, so the calls here depend on their order.
TEST(IoModel, Ad1AndAd2FollowThePwmThroughA50msLowPass) {
    IoModel io;
    io.setPwm(1, 200, 0);
    io.setPwm(2, 100, 0);
    EXPECT_EQ(io.analogue(1, 0), 0);
    EXPECT_EQ(io.analogue(1, 50 * kMicrosPerMilli), 126);  // 200 (1 - 1/e)
    EXPECT_EQ(io.analogue(2, 50 * kMicrosPerMilli), 63);
    EXPECT_EQ(io.analogue(1, 500 * kMicrosPerMilli), 200);
    EXPECT_EQ(io.analogue(2, 500 * kMicrosPerMilli), 100);

    // The fall starts at the time given here, from the 200 reached by then: 50 ms later 73.6 is
    // left, read as 74. AD2 has a filter of its own and stays at 100.
    io.setPwm(1, 0, 500 * kMicrosPerMilli);
    EXPECT_EQ(io.analogue(1, 550 * kMicrosPerMilli), 74);  // 200 / e
    EXPECT_EQ(io.analogue(2, 550 * kMicrosPerMilli), 100);
    // A time from the past leaves the filter where it is.
    EXPECT_EQ(io.analogue(1, 520 * kMicrosPerMilli), 74);
}

// Each pin takes its level from the first that applies: Pout if it is an output, then the pull-up,
// then the pull-down, and otherwise its bit of a counter that goes up every 10 ms.
TEST(IoModel, PinBitsComeFromOutputsPullsOrTheFloatingCounter) {
    struct PinCase {
        std::uint8_t pdir, pout, pullup, pulldown;
        Micros t;
        std::uint8_t expected;
    };
    // The last row mixes all four at 110 ms, when the counter is 0x0B: the outputs give 0x30, the
    // pull-up 0x04, the pull-down holds bit 3 at 0 although the counter has it set, and the
    // floating bits 0 and 1 give 0x03. Together that is 0x37. The pull-down row is read at count
    // 255, when every floating pin would be 1.
    const PinCase cases[] = {
        {0xFF, 0xA5, 0x00, 0x00, 0, 0xA5},          // all outputs
        {0x00, 0xFF, 0xFF, 0x00, 0, 0xFF},          // pulled up, Pout does not show
        {0x00, 0xFF, 0x00, 0xFF, 2'550'000, 0x00},  // pulled down
        {0x00, 0x00, 0xFF, 0xFF, 0, 0xFF},          // a pull-up wins over a pull-down
        {0x00, 0x00, 0x00, 0x00, 0, 0x00},          // floating: the counter, 0 at first
        {0x00, 0x00, 0x00, 0x00, 30 * kMicrosPerMilli, 0x03},
        {0x00, 0x00, 0x00, 0x00, 2'560'000, 0x00},  // 256 counts wrap
        {0xF0, 0x30, 0x04, 0x08, 10 * 0x0B * kMicrosPerMilli, 0x37},
    };
    for (const PinCase& c : cases) {
        IoModel io;
        io.setPdir(c.pdir);
        io.setPout(c.pout);
        io.setPullup(c.pullup);
        io.setPulldown(c.pulldown);
        EXPECT_EQ(io.pins(c.t), c.expected)
            << std::hex << int(c.pdir) << " " << int(c.pout) << " " << int(c.pullup) << " "
            << int(c.pulldown) << std::dec << " at " << c.t;
    }
}

}  // namespace
}  // namespace board_test

namespace played_trace {

using board::IoModel;
using board::kMicrosPerMilli;
using board::Micros;
using board::PlayedTrace;

// The times in millis are those of the recording and may start anywhere; atMillis counts from the
// start of playing.
struct PlayCase {
    const char* what;
    std::vector<double> millis;
    std::vector<std::uint8_t> values;
    double atMillis;
    int expected;
};

// Each value holds from its time to the next one's; the last one as long as the step before
// it; the loop starts over after that.
TEST(PlayedTrace, EachValueHoldsUntilTheNextAndTheLoopKeepsThePace) {
    // Playing starts at the first time: 5, 15, 25 become 0, 10, 20, and the last value holds for
    // another 10 ms, a loop of 30 ms. So 3020 ms is 20 ms into a loop and gives the third value.
    // With uneven times 0, 1, 4 the last value holds for 3 ms.
    const std::vector<PlayCase> cases = {
        {"first at once", {5, 15, 25}, {1, 2, 3}, 0, 1},
        {"first until the second", {5, 15, 25}, {1, 2, 3}, 9.999, 1},
        {"second on time", {5, 15, 25}, {1, 2, 3}, 10, 2},
        {"last for one step", {5, 15, 25}, {1, 2, 3}, 29.999, 3},
        {"loop starts over", {5, 15, 25}, {1, 2, 3}, 30, 1},
        {"many loops later", {5, 15, 25}, {1, 2, 3}, 3000 + 20, 3},
        {"uneven steps", {0, 1, 4}, {7, 8, 9}, 3.5, 8},
        {"no times: one a millisecond", {}, {10, 20, 30}, 2.5, 30},
        {"no times: loop of three ms", {}, {10, 20, 30}, 3, 10},
        {"a single value", {}, {42}, 12345, 42},
    };
    for (const PlayCase& c : cases) {
        const PlayedTrace trace(c.millis, c.values);
        EXPECT_EQ(trace.at(static_cast<Micros>(c.atMillis * kMicrosPerMilli)), c.expected)
            << c.what;
    }
    EXPECT_EQ(PlayedTrace({5, 15, 25}, {1, 2, 3}).period(), 30 * kMicrosPerMilli);
}

// Refused are a trace without values, times that do not match the values in number, and times that
// stand still or run backwards.
TEST(PlayedTrace, RefusesWhatCannotBePlayed) {
    EXPECT_THROW(PlayedTrace({}, {}), std::invalid_argument);
    EXPECT_THROW(PlayedTrace({1, 2}, {1, 2, 3}), std::invalid_argument);
    EXPECT_THROW(PlayedTrace({1, 1, 2}, {1, 2, 3}), std::invalid_argument);
    EXPECT_THROW(PlayedTrace({3, 2, 1}, {1, 2, 3}), std::invalid_argument);
}

// A held value goes before a played trace, and the trace before the table. Each is taken away with
// nullopt, after which AD0 reads from the table as it did at first.
TEST(PlayedTrace, TakesAd0FromTheTableAndGivesWayToAHeldValue) {
    IoModel model;
    const std::uint8_t fromTable = model.analogue(0, 3 * kMicrosPerMilli);
    model.playOnAd0(PlayedTrace({}, {200}));
    EXPECT_EQ(model.analogue(0, 3 * kMicrosPerMilli), 200);
    model.overrideAnalogue(0, 9);
    EXPECT_EQ(model.analogue(0, 3 * kMicrosPerMilli), 9);
    model.overrideAnalogue(0, std::nullopt);
    model.playOnAd0(std::nullopt);
    EXPECT_EQ(model.analogue(0, 3 * kMicrosPerMilli), fromTable);
}

}  // namespace played_trace
