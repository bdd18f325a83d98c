// SPDX-License-Identifier: GPL-3.0-or-later
// The rate a terminal device reports, read back after the line was set: a pseudo-terminal
// reports what was last set on it, from either end, so the far end here plays a driver that
// runs at a rate of its own. The kernel's termios2 sets rates without a B constant; its header
// clashes with <termios.h>, so this file has one of its own.

#include <asm/termbits.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <memory>

#include "serial/line_rate.h"
#include "serial/port.h"
#include "serial/posix_serial_device.h"
#include "support/pseudo_terminal.h"

namespace {

using kestrum_testing::PseudoTerminal;

// Sets the line's rate from the far end, as an exact rate (BOTHER).
void SetRateFromFarEnd(const PseudoTerminal& board, unsigned baud) {
    termios2 line{};
    ASSERT_EQ(ioctl(board.masterFd(), TCGETS2, &line), 0);
    line.c_cflag &= ~static_cast<tcflag_t>(CBAUD | (CBAUD << IBSHIFT));
    line.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    line.c_ospeed = baud;
    line.c_ispeed = baud;
    ASSERT_EQ(ioctl(board.masterFd(), TCSETS2, &line), 0);
}

TEST(LineRateOnPseudoTerminal, ConfiguredLineReportsOneMegabaud) {
    PseudoTerminal board;
    const auto device = serial::PosixSerialDevice::open(board.path());
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->configure());
    EXPECT_EQ(device->reportedRate(), 1'000'000);
}

TEST(LineRateOnPseudoTerminal, ReportsTheRateTheLineRunsAtExactly) {
    PseudoTerminal board;
    const auto device = serial::PosixSerialDevice::open(board.path());
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->configure());
    for (const unsigned baud : {9'600U, 1'020'000U, 969'000U, 1'000'000U}) {
        SetRateFromFarEnd(board, baud);
        EXPECT_EQ(device->reportedRate(), static_cast<long>(baud));
        EXPECT_EQ(serial::ExactRateOf(board.masterFd()), static_cast<long>(baud));
    }
}

TEST(LineRateOnPseudoTerminal, PortOpenSetsTheRateAgainOnALineLeftElsewhere) {
    PseudoTerminal board;
    SetRateFromFarEnd(board, 9'600);
    EXPECT_EQ(serial::PortOpen(board.settings()), 1);
    EXPECT_EQ(serial::ExactRateOf(board.masterFd()), 1'000'000);
    serial::PortClose();
}

}  // namespace
