// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual board's pseudo-terminal is opened as any serial device is: exclusively, and a
// failure names "SIM" with the terminal it stands for.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "cli/virtual_board_line.h"
#include "serial/port.h"
#include "serial/port_services.h"

namespace {

constexpr const char* kSim = "SIM:1000000,N,8,1";

TEST(VirtualBoardOnPseudoTerminal, ABusyTerminalIsNamedWithSimAndRefused) {
    cli::VirtualBoardLine line;
    const serial::ScopedPortServices installed(
        cli::WithVirtualBoard(serial::InstalledPortServices(), line));
    ASSERT_EQ(serial::PortOpen(kSim), 1);
    serial::PortClose();
    ASSERT_NE(line.board(), nullptr);
    const std::string path = line.board()->slavePath();
    ASSERT_EQ(path.rfind("/dev/pts/", 0), 0U) << path;

    const int other = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(serial::PortOpen(kSim), 0);
    ASSERT_TRUE(serial::LastPortFailure());
    EXPECT_EQ(serial::PortFailureText(*serial::LastPortFailure()),
              "SIM (" + path + "): Device or resource busy (another program holds the port)");
    ::close(other);
    EXPECT_EQ(serial::PortOpen(kSim), 1) << "free again once the other lets go";
    serial::PortClose();
}

}  // namespace
