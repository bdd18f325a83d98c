// SPDX-License-Identifier: GPL-3.0-or-later
// The signal generator's downloads: the exact bytes of each waveform on a pseudo-terminal,
// the 1 ms pacing timed where the bytes are written, and the readout switched off first.

#include "lab/signal_generator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "device/timed_line.h"
#include "serial/clock.h"
#include "serial/port.h"
#include "serial/recording_device.h"
#include "support/pseudo_terminal.h"

namespace {

using lab::Waveform;
using DataTable = std::array<std::uint8_t, 256>;

// The 257 values a download sent: "Q", then one CR-ended number per value.
std::vector<int> ValuesOnTheWire(const std::string& bytes) {
    EXPECT_EQ(bytes.substr(0, 1), "Q");
    std::vector<int> values;
    // Skips the "Q". For "Q0\r255\r" the loop takes 0 from position 1 and 255 from position 3,
    // then leaves start at 7, the size of the text; a number without its CR would leave start
    // short of the size.
    std::size_t start = 1;
    for (std::size_t end = bytes.find('\r', start); end != std::string::npos;
         end = bytes.find('\r', start)) {
        values.push_back(std::stoi(bytes.substr(start, end - start)));
        start = end + 1;
    }
    EXPECT_EQ(start, bytes.size()) << "bytes after the last CR";
    return values;
}

// Downloads one waveform to a fresh pseudo-terminal and returns what arrived until the line was
// quiet for 100 ms. The port is closed again so that the next call can open its own terminal. The
// open is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
std::string DownloadBytes(Waveform waveform, const DataTable& table) {
    kestrum_testing::PseudoTerminal board;
    serial::ClockReset();
    EXPECT_EQ(serial::PortOpen(board.settings()), 1);
    lab::SendWaveform(waveform, table, [] {});
    const std::string bytes = board.receiveUntilQuiet(std::chrono::milliseconds(100));
    serial::PortClose();
    return bytes;
}

TEST(SignalGenerator, SineValuesOnTheWire) {
    const std::vector<int> sine = ValuesOnTheWire(DownloadBytes(Waveform::Sine, {}));
    // Has to stop the test on a mismatch, since the loop below indexes up to 256.
    ASSERT_EQ(sine.size(), 257u);
    struct Case {
        int from;
        int to;
        int value;
    };
    // The wave is flat at its top (61 to 67) and bottom (189 to 195), and value 256 is the start
    // of the next period. Positions 43 and 85 lie equally far from the peak at 64 but give 237 and
    // 238, so building one half as a mirror image of the other would fail here.
    const std::vector<Case> cases = {
        {0, 0, 127},   {1, 1, 130},     {2, 2, 133},   {61, 67, 254},  {128, 128, 127},
        {189, 195, 0}, {256, 256, 127}, {32, 32, 217}, {160, 160, 37}, {43, 43, 237},
        {85, 85, 238}, {60, 60, 253},   {68, 68, 253},
    };
    for (const Case& c : cases)
        for (int i = c.from; i <= c.to; ++i)
            EXPECT_EQ(sine[static_cast<std::size_t>(i)], c.value) << "v(" << i << ")";
}

TEST(SignalGenerator, RectangleTriangleAndTableOnTheWire) {
    std::string rectangle = "Q";
    std::string triangle = "Q";
    std::string table = "Q";
    DataTable data{};
    // The factor 7 is odd, so all 256 entries differ and a value sent from the wrong place shows
    // up.
    for (int i = 0; i < 256; ++i)
        data[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 7 + 3) % 256);
    // There is one value more than the table has entries, so the last one takes entry 0 again. The
    // triangle goes 254, 255, 253 at 127 to 129 and ends with 511 - 512 = -1, sent with its sign.
    for (int i = 0; i <= 256; ++i) {
        rectangle += i < 128 ? "0\r" : "255\r";
        triangle += std::to_string(i < 128 ? 2 * i : 511 - 2 * i) + "\r";
        table += std::to_string(data[static_cast<std::size_t>(i % 256)]) + "\r";
    }
    EXPECT_EQ(DownloadBytes(Waveform::Rectangle, data), rectangle);
    EXPECT_EQ(DownloadBytes(Waveform::Triangle, data), triangle);
    EXPECT_EQ(DownloadBytes(Waveform::DataTable, data), table);
    EXPECT_NE(triangle.find("\r254\r255\r253\r"), std::string::npos);
    EXPECT_EQ(triangle.substr(triangle.size() - 6), "\r1\r-1\r");
    // A table never filled sends 0 for every value.
    EXPECT_EQ(ValuesOnTheWire(DownloadBytes(Waveform::DataTable, {})), std::vector<int>(257, 0));
}

TEST(SignalGenerator, EachValueIsFollowedByOneMillisecondBeforeTheNext) {
    device_test::TimedLine line;
    ASSERT_EQ(serial::PortOpen("COM1:1000000,N,8,1"), 1);
    lab::SendWaveform(Waveform::Triangle, {}, [] {});
    const std::vector<device_test::TimedCall> writes = line.writes();
    // One write for "Q", then a number and a CR for each of the 257 values, 515 in all.
    ASSERT_EQ(writes.size(), 1u + 2 * 257);
    EXPECT_EQ(writes[0].what, "write Q");
    // Odd positions hold numbers and even ones their CRs, so the gap runs from a CR to the next
    // number. The last CR has nothing after it, hence the bound on i + 1. Position 2 belongs to
    // value 0.
    for (std::size_t i = 2; i + 1 < writes.size(); i += 2) {
        ASSERT_EQ(writes[i].what, "write \r");
        const double gap =
            std::chrono::duration<double, std::milli>(writes[i + 1].at - writes[i].at).count();
        // Only a lower bound is checked, since a wait may last longer on a busy machine.
        EXPECT_GE(gap, 1.0) << "after value " << i / 2 - 1;
    }
    serial::PortClose();
}

TEST(SignalGenerator, TheReadoutIsSwitchedOffBeforeAnythingIsSentEvenWithoutAPort) {
    serial::RecordingDevice line;
    line.failOpens(true);
    serial::PortOpen("COM1:1000000,N,8,1");
    int switchedOff = 0;
    const double took = kestrum_testing::MillisOf([&] {
        lab::SendWaveform(Waveform::Sine, {}, [&] {
            ++switchedOff;
            EXPECT_TRUE(line.written().empty());
        });
    });
    // The switch-off is called once for the whole download, not once for each value.
    EXPECT_EQ(switchedOff, 1);
    EXPECT_GE(took, 257.0);  // the rounds and their waits run all the same
    serial::PortClose();
}

}  // namespace
