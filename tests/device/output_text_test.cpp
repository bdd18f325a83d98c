// SPDX-License-Identifier: GPL-3.0-or-later
// The output line keeps the newest bytes only, byte for byte.

#include "device/output_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Every byte value, in an order whose position can be told from its neighbours.
std::string Stream(std::size_t size) {
    // Seven shares no factor with 256, so i * 7 runs through all 256 values before repeating, and
    // i / 251 shifts the pattern a little each time. Byte 0 is 0 but byte 256 is 1793 % 256 = 1,
    // so a window that is off by 256 is noticed.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
    return bytes;
}

// A plain model of the expected content; text no longer than the limit comes back whole.
std::string Newest(const std::string& bytes, std::size_t keep) {
    return bytes.size() > keep ? bytes.substr(bytes.size() - keep) : bytes;
}

TEST(OutputText, KeepsTheNewestTenThousandBytesWhateverTheChunks) {
    const std::string stream = Stream(25000);
    // The sizes lie far below, just around and far above the limit of 10000, including the whole
    // stream in one append.
    for (std::size_t chunk : {1u, 4u, 7u, 333u, 9999u, 10000u, 10001u, 25000u}) {
        SCOPED_TRACE(chunk);
        device::OutputText text;
        std::size_t dropped = 0;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            // substr shortens the last piece: chunks of 7 end with one of 3. The returned counts
            // must add up to 25000 - 10000 = 15000, even when one chunk alone exceeds the limit.
            dropped += text.append(std::string_view(stream).substr(at, chunk));
            ASSERT_EQ(text.text(), Newest(stream.substr(0, std::min(at + chunk, stream.size())),
                                          device::kOutputKeepBytes));
        }
        EXPECT_EQ(text.size(), 10000u);
        EXPECT_EQ(text.text(), stream.substr(15000));
        EXPECT_EQ(dropped, 15000u);
    }
}

TEST(OutputText, SetReplacesAndKeepsTheNewestBytes) {
    device::OutputText text;
    text.append("board output");
    text.set("COM error");
    EXPECT_EQ(text.text(), "COM error");
    const std::string longer = Stream(12345);
    // Setting 12345 bytes drops the first 2345. The "x" then pushes out one more, hence 2346.
    text.set(longer);
    EXPECT_EQ(text.text(), longer.substr(2345));
    text.append("x");
    EXPECT_EQ(text.text(), longer.substr(2346) + "x");
    text.clear();
    EXPECT_EQ(text.text(), "");
    EXPECT_EQ(text.append("ab"), 0u);
    EXPECT_EQ(text.text(), "ab");
}

// The input is a piece of the object's own text, so the result must be as if that piece had been
// read before anything changed. Twelve bytes against a limit of 8 leave "efghefgh".
TEST(OutputText, TakesItsOwnTextBack) {
    device::OutputText text(8);
    text.append("abcdefgh");
    text.append(text.text().substr(4));  // "efgh"
    EXPECT_EQ(text.text(), "efghefgh");
    text.set(text.text().substr(2));
    EXPECT_EQ(text.text(), "ghefgh");
}

// 400000 bytes pass through a limit of 100. The held memory may exceed the visible size, but only
// up to twice the limit plus one chunk, 204 bytes here.
TEST(OutputText, MemoryStaysBoundedOverALongRun) {
    device::OutputText text(100);
    const std::string chunk = "0123";
    std::size_t mostHeld = 0;
    for (int tick = 0; tick < 100000; ++tick) {
        text.append(chunk);
        mostHeld = std::max(mostHeld, text.heldBytes());
    }
    EXPECT_LE(mostHeld, 2 * 100u + chunk.size());
    EXPECT_EQ(text.size(), 100u);
    EXPECT_EQ(text.text().substr(96), "0123");
}

}  // namespace
