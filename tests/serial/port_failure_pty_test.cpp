// SPDX-License-Identifier: GPL-3.0-or-later
// Why a port did not open or stopped taking data, as the user reads it: each way an open
// fails on this machine, a port that works, and a board that went away mid-session.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cerrno>
#include <optional>
#include <string>

#include "serial/node_group.h"
#include "serial/port.h"
#include "serial/port_failure.h"
#include "serial/recording_device.h"
#include "serial/sim_services.h"
#include "support/pseudo_terminal.h"

namespace {

using kestrum_testing::PseudoTerminal;

// The way out when the node's group is not known or not one to join.
const std::string kUdevRule =
    "Kestrum's udev rule (60-kestrum.rules, see the README) lets the user at the seat open the "
    "boards' ports.";
const std::string kJoinTheOwningGroup =
    "Add your user to the group that owns the port (ls -lL shows it) with sudo usermod -aG GROUP "
    "$USER, and log in again. " +
    kUdevRule;

std::string JoinGroup(const std::string& group) {
    return "The port belongs to the group " + group + ": add your user to it (sudo usermod -aG " +
           group + " $USER) and log in again.";
}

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

// Root opens any device whatever its permission bits: CI runs these tests again as an
// unprivileged user (.ci/steps/unprivileged.sh). The user gives the terminal to a group it
// knows, its own, and the failure names that group, read from the node.
class NodeTheUserMayNotOpen : public PortFailureTest {
  protected:
    void SetUp() override {
        if (geteuid() == 0) GTEST_SKIP() << "root is never refused by permission bits";
        ASSERT_EQ(chown(board.path().c_str(), static_cast<uid_t>(-1), getegid()), 0);
        group = serial::GroupName(getegid());
        if (group.empty()) GTEST_SKIP() << "the user's own group has no name";
    }
    PseudoTerminal board;
    std::string group;
};

TEST_F(NodeTheUserMayNotOpen, TellsHowToJoinTheGroupThatOwnsIt) {
    // The group may read and write; the user, its owner, may not.
    ASSERT_EQ(chmod(board.path().c_str(), 0060), 0);
    EXPECT_EQ(FailureAfterOpening(board.settings()),
              board.path() + ": Permission denied. " + JoinGroup(group));

    // Through a link, as /dev/serial/by-id's: the group of the node it points at.
    QTemporaryDir dir;
    const std::string link = dir.filePath("usb-Kestrum_Board_01-if00").toStdString();
    ASSERT_EQ(symlink(board.path().c_str(), link.c_str()), 0);
    EXPECT_EQ(FailureAfterOpening(link + ":1000000,N,8,1"),
              link + ": Permission denied. " + JoinGroup(group));
}

TEST_F(NodeTheUserMayNotOpen, WhoseGroupHasNoAccessEitherTellsOfTheUdevRule) {
    ASSERT_EQ(chmod(board.path().c_str(), 0), 0);
    EXPECT_EQ(FailureAfterOpening(board.settings()),
              board.path() + ": Permission denied. Its group, " + group +
                  ", may not read and write it either. " + kUdevRule);
}

TEST_F(PortFailureTest, NamesTheDeviceANameStandsFor) {
    PseudoTerminal board;
    const serial::ScopedPortServices installed(serial_test::OpeningSimAt(board.path()));
    const int other = ::open(board.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(
        FailureAfterOpening("SIM:1000000,N,8,1"),
        "SIM (" + board.path() + "): Device or resource busy (another program holds the port)");
    ::close(other);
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

// A port the user may not open tells the way out for the group that owns its node; no other
// failure adds anything.
TEST(PortFailureText, PermissionDeniedNamesTheGroupToJoinAndNothingElseDoes) {
    using serial::NodeGroup;
    struct Case {
        serial::PortFailure failure;
        std::string text;
    };
    const Case cases[] = {
        {{"/dev/ttyUSB0", EACCES, {}, NodeGroup{20, "dialout", true}},
         "/dev/ttyUSB0: Permission denied. " + JoinGroup("dialout")},
        {{"COM1 (/dev/ttyS0)", EACCES, {}, NodeGroup{14, "uucp", true}},
         "COM1 (/dev/ttyS0): Permission denied. " + JoinGroup("uucp")},
        // Joining root's group to reach one port would give far more than the port.
        {{"/dev/ttyACM0", EACCES, {}, NodeGroup{0, "root", true}},
         "/dev/ttyACM0: Permission denied. The port belongs to the group root, which is not "
         "one to join. " +
             kUdevRule},
        {{"/dev/ttyACM0", EACCES, {}, NodeGroup{5, "tty", false}},
         "/dev/ttyACM0: Permission denied. Its group, tty, may not read and write it either. " +
             kUdevRule},
        // A name that would not stay one word in the command, or no name at all.
        {{"/dev/ttyACM0", EACCES, {}, NodeGroup{1234, "x;rm -rf ~", true}},
         "/dev/ttyACM0: Permission denied. " + kJoinTheOwningGroup},
        {{"/dev/ttyACM0", EACCES, {}, NodeGroup{1234, "-G0", true}},
         "/dev/ttyACM0: Permission denied. " + kJoinTheOwningGroup},
        {{"/dev/ttyACM0", EACCES, {}, NodeGroup{1234, "", true}},
         "/dev/ttyACM0: Permission denied. " + kJoinTheOwningGroup},
        {{"/dev/ttyUSB0", EACCES, {}}, "/dev/ttyUSB0: Permission denied. " + kJoinTheOwningGroup},
        {{"/dev/ttyUSB0", ENOENT, {}}, "/dev/ttyUSB0: No such file or directory"},
        {{"/dev/ttyUSB0", ETIMEDOUT, {}}, "/dev/ttyUSB0: the board takes no data"},
        {{"/dev/ttyS0", 0, messages::Message::Verbatim("runs at 115200 baud, not at 1,000,000")},
         "/dev/ttyS0: runs at 115200 baud, not at 1,000,000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(serial::PortFailureText(c.failure), c.text);
}

}  // namespace
