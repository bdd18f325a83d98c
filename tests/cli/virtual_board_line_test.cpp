// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual board behind "SIM" as the programs install it into the port services: made and
// started by the first open of "SIM", never by naming the port, the same board for every
// later open, and no way in once the services are taken out. On a pseudo-terminal on Linux;
// cross-built, under wine on a line in memory.

#include <gtest/gtest.h>

#include <optional>

#include "cli/virtual_board_line.h"
#include "serial/device_opening.h"
#include "serial/port.h"
#include "serial/port_name_mapping.h"
#include "serial/port_services.h"
#include "support/port_reading.h"

namespace {

constexpr const char* kSim = "SIM:1000000,N,8,1";

class VirtualBoardLineTest : public testing::Test {
  protected:
    void TearDown() override { serial::PortClose(); }

    cli::VirtualBoardLine line;
    std::optional<serial::ScopedPortServices> installed{
        std::in_place, cli::WithVirtualBoard(serial::InstalledPortServices(), line)};
};

TEST_F(VirtualBoardLineTest, TheFirstOpenOfSimStartsTheBoardAndNamingItDoesNot) {
    EXPECT_EQ(serial::DevicePathOf("SIM"), std::nullopt);
    EXPECT_EQ(serial::WhyNoDevicePath("SIM"), "the virtual board is not running");
    EXPECT_EQ(serial::PortOpen("NOSUCHPORT:1000000,N,8,1"), 0);
    EXPECT_EQ(line.board(), nullptr) << "no board before SIM is opened";

    ASSERT_EQ(serial::PortOpen(kSim), 1);
    ASSERT_NE(line.board(), nullptr);
    EXPECT_TRUE(line.board()->running());
    kestrum_testing::ExpectAnswers({{"R17\rA", "17\r\n"}, {"K255\rL165\rH", "165\r\n"}});
}

TEST_F(VirtualBoardLineTest, EveryLaterOpenReachesTheSameRunningBoard) {
    ASSERT_EQ(serial::PortOpen(kSim), 1);
    const board::VirtualBoard* first = line.board();
    ASSERT_TRUE(serial::PortWriteText("R23\r"));
    kestrum_testing::ExpectAnswers({{"A", "23\r\n"}});
    for (int open = 2; open <= 3; ++open) {
        SCOPED_TRACE(open);
        ASSERT_EQ(serial::PortOpen(kSim), 1);
        EXPECT_EQ(line.board(), first);
        kestrum_testing::ExpectAnswers({{"A", "23\r\n"}});
    }
}

TEST_F(VirtualBoardLineTest, WithoutTheServicesSimOpensNothingThoughTheBoardRuns) {
    ASSERT_EQ(serial::PortOpen(kSim), 1);
    serial::PortClose();
    installed.reset();
    EXPECT_EQ(serial::PortOpen(kSim), 0);
    ASSERT_TRUE(serial::LastPortFailure());
    EXPECT_EQ(serial::PortFailureText(*serial::LastPortFailure()),
              "SIM: the virtual board is not running");
    ASSERT_NE(line.board(), nullptr);
    EXPECT_TRUE(line.board()->running());
}

}  // namespace
