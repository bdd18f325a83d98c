#include "board/io_model.h"

#include <gtest/gtest.h>

namespace board_test {
namespace {

using board::IoModel;
using board::kMicrosPerMilli;
using board::Micros;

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
    for (Micros step : {0, 1, 77, 255, 256, 300}) {
        EXPECT_EQ(io.analogue(0, step * kMicrosPerMilli), 255 - step % 256) << "step " << step;
    }
}

TEST(IoModel, WaveformValuesOutsideAByteSaturate) {
    EXPECT_EQ(board::WaveformSample(-1), 0);
    EXPECT_EQ(board::WaveformSample(300), 255);
    EXPECT_EQ(board::WaveformSample(254), 254);
}

TEST(IoModel, Ad1AndAd2FollowThePwmThroughA50msLowPass) {
    IoModel io;
    io.setPwm(1, 200, 0);
    io.setPwm(2, 100, 0);
    EXPECT_EQ(io.analogue(1, 0), 0);
    EXPECT_EQ(io.analogue(1, 50 * kMicrosPerMilli), 126);  // 200 (1 - 1/e)
    EXPECT_EQ(io.analogue(2, 50 * kMicrosPerMilli), 63);
    EXPECT_EQ(io.analogue(1, 500 * kMicrosPerMilli), 200);
    EXPECT_EQ(io.analogue(2, 500 * kMicrosPerMilli), 100);

    io.setPwm(1, 0, 500 * kMicrosPerMilli);
    EXPECT_EQ(io.analogue(1, 550 * kMicrosPerMilli), 74);  // 200 / e
    EXPECT_EQ(io.analogue(2, 550 * kMicrosPerMilli), 100);
    // A time from the past leaves the filter where it is.
    EXPECT_EQ(io.analogue(1, 520 * kMicrosPerMilli), 74);
}

TEST(IoModel, PinBitsComeFromOutputsPullsOrTheFloatingCounter) {
    struct PinCase {
        std::uint8_t pdir, pout, pullup, pulldown;
        Micros t;
        std::uint8_t expected;
    };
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
