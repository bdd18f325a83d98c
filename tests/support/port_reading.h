// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the held port as a test does: what arrives within the read time-out, byte after
// byte, how long a call took, and the checks that a line to the virtual board passes
// whatever its device (a COM port under wine, a line in memory).

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <thread>

#include "serial/port.h"

namespace kestrum_testing {

// What arrives within the read time-out, byte after byte, up to `count` bytes.
inline std::string ReadPortBytes(std::size_t count) {
    std::string bytes;
    while (bytes.size() < count) {
        const int b = serial::PortReadByte();
        if (b < 0) break;
        bytes += static_cast<char>(b);
    }
    return bytes;
}

inline double MillisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

struct Exchange {
    const char* sent;
    const char* answer;
};

// Each request brings its answer, byte for byte, within the read time-out.
inline void ExpectAnswers(std::initializer_list<Exchange> exchanges) {
    for (const Exchange& e : exchanges) {
        SCOPED_TRACE(e.sent);
        ASSERT_TRUE(serial::PortWriteText(e.sent));
        EXPECT_EQ(ReadPortBytes(std::string(e.answer).size()), e.answer);
    }
}

// Four answers of three bytes each ("5" CR LF) are counted as they arrive, one read takes
// three of them off the count, and a purge drops the rest.
inline void ExpectWaitingCountAndPurge() {
    ASSERT_TRUE(serial::PortWriteText("R5\rAAAA"));
    const auto start = std::chrono::steady_clock::now();
    while (serial::PortBytesWaiting() < 12 && MillisSince(start) < 3000)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(serial::PortBytesWaiting(), 12u);
    EXPECT_EQ(ReadPortBytes(3), "5\r\n");
    EXPECT_EQ(serial::PortBytesWaiting(), 9u);
    serial::PortPurge();
    EXPECT_EQ(serial::PortBytesWaiting(), 0u);
}

}  // namespace kestrum_testing
