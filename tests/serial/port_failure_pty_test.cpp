// Why a port did not open or stopped taking data, as the user reads it: each way an open
// fails on this machine, a port that works, and a board that went away mid-session.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "serial/port.h"
#include "serial/port_failure.h"
#include "serial/port_names.h"
#include "serial/recording_device.h"
#include "support/pseudo_terminal.h"

namespace {

using kestrum_testing::PseudoTerminal;

const std::string kDialout =
    "Add your user to the dialout group (sudo adduser $USER dialout) and log in again.";

std::string FailureAfterOpening(const std::string& settings) {
    EXPECT_EQ(serial::PortOpen(settings), 0) << settings;
    const std::optional<serial::PortFailure> failure = serial::LastPortFailure();
    return failure ? serial::PortFailureText(*failure) : "(no failure)";
}

class PortFailureTest : public testing::Test {
  protected:
    void TearDown() override { serial::PortClose(); }
};

TEST_F(PortFailureTest, EachFailedOpenNamesThePortAndTheReason) {
    struct Case {
        std::string settings;
        std::string text;
    };
    const Case cases[] = {
        {"/nonexistent/ttyUSB7:1000000,N,8,1", "/nonexistent/ttyUSB7: No such file or directory"},
        {"/dev/null:1000000,N,8,1", "/dev/null: not a serial line"},
        {"1000000,N,8,1", "No port given: choose one in the port box or type its name"},
        {"COM99:1000000,N,8,1",
         "COM99: no such serial port on this machine (kestrum-ports lists them)"},
        {"SIM:1000000,N,8,1", "SIM: the virtual board is not running"},
        {"../etc/passwd:1000000,N,8,1",
         "../etc/passwd: not a device: type a name under /dev (ttyUSB0) or a path "
         "(/dev/ttyUSB0)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureAfterOpening(c.settings), c.text);
}

TEST_F(PortFailureTest, PortHeldByAnotherProgramSaysSo) {
    PseudoTerminal board;
    // Another terminal program holds the line the way this one does.
    const int other = ::open(board.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(FailureAfterOpening(board.settings()),
              board.path() + ": Device or resource busy (another program holds the port)");
    ::close(other);
    EXPECT_EQ(serial::PortOpen(board.settings()), 1);
    EXPECT_FALSE(serial::LastPortFailure().has_value());
}

// Root opens any device whatever its permission bits: CI runs this test again as an
// unprivileged user (.ci/steps/unprivileged.sh).
TEST_F(PortFailureTest, PortTheUserMayNotOpenTellsHowToJoinTheDialoutGroup) {
    if (geteuid() == 0) GTEST_SKIP() << "root is never refused by permission bits";
    PseudoTerminal board;
    ASSERT_EQ(chmod(board.path().c_str(), 0), 0);
    EXPECT_EQ(FailureAfterOpening(board.settings()),
              board.path() + ": Permission denied. " + kDialout);
}

TEST_F(PortFailureTest, NamesTheDeviceANameStandsFor) {
    PseudoTerminal board;
    serial::SetVirtualBoardProvider([&] { return board.path(); });
    const int other = ::open(board.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(
        FailureAfterOpening("SIM:1000000,N,8,1"),
        "SIM (" + board.path() + "): Device or resource busy (another program holds the port)");
    ::close(other);
    serial::SetVirtualBoardProvider(nullptr);
}

TEST_F(PortFailureTest, BoardGoneDuringAWriteIsLostWithTheSystemsReason) {
    PseudoTerminal board;
    ASSERT_EQ(serial::PortOpen(board.settings()), 1);
    EXPECT_FALSE(serial::LastPortFailure().has_value());
    ASSERT_TRUE(serial::PortWriteText("p0\r"));
    EXPECT_FALSE(serial::LastPortFailure().has_value());
    board.close();
    EXPECT_FALSE(serial::PortWriteText("257\r"));
    const std::optional<serial::PortFailure> failure = serial::LastPortFailure();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(
        serial::PortFailureText(*failure),
        board.path() + ": the device went away (Input/output error); waiting for it to come back");
    EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Lost);
}

// A line that opens but is not usable, on the scripted line.
TEST_F(PortFailureTest, LineThatIsNotUsableSaysWhy) {
    serial::RecordingDevice line;
    line.failConfigure(true);
    EXPECT_EQ(FailureAfterOpening("COM4:1000000,N,8,1"),
              "COM4: does not take the line settings (1,000,000 baud, 8N1, raw)");
    line.failConfigure(false);
    line.reportRate(115200);
    EXPECT_EQ(FailureAfterOpening("COM4:1000000,N,8,1"),
              "COM4: runs at 115200 baud, not at 1,000,000");
    line.reportRate(1000000);
    ASSERT_EQ(serial::PortOpen("COM4:1000000,N,8,1"), 1);
    EXPECT_FALSE(serial::LastPortFailure().has_value());
    line.vanish();
    EXPECT_FALSE(serial::PortWriteText("I"));
    ASSERT_TRUE(serial::LastPortFailure().has_value());
    EXPECT_EQ(serial::PortFailureText(*serial::LastPortFailure()),
              "COM4: the device went away; waiting for it to come back");
    EXPECT_EQ(FailureAfterOpening("COM4:1000000,N,8,1"), "COM4: could not be opened");
}

TEST(PortFailureText, PermissionDeniedAddsTheDialoutHintAndNothingElseDoes) {
    struct Case {
        serial::PortFailure failure;
        std::string text;
    };
    const Case cases[] = {
        {{"/dev/ttyUSB0", EACCES, ""}, "/dev/ttyUSB0: Permission denied. " + kDialout},
        {{"COM1 (/dev/ttyS0)", EACCES, ""}, "COM1 (/dev/ttyS0): Permission denied. " + kDialout},
        {{"/dev/ttyUSB0", ENOENT, ""}, "/dev/ttyUSB0: No such file or directory"},
        {{"/dev/ttyUSB0", ETIMEDOUT, ""},
         "/dev/ttyUSB0: nothing went out within the write time-out (the line takes no data)"},
        {{"/dev/ttyS0", 0, "runs at 115200 baud, not at 1,000,000"},
         "/dev/ttyS0: runs at 115200 baud, not at 1,000,000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(serial::PortFailureText(c.failure), c.text);
}

}  // namespace
