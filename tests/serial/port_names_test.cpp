// SPDX-License-Identifier: GPL-3.0-or-later
// From the port box's text to the device path, against a made-up /sys/class/tty.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "serial/port.h"
#include "serial/port_names.h"
#include "serial/system_ports.h"

namespace {

namespace fs = std::filesystem;

// A sysfs tty folder: ports with a device link (8250 slots with their type), and the
// virtual consoles and pseudo-terminals that have none.
class FakeSysClassTty {
  public:
    FakeSysClassTty() {
        // mkdtemp writes the final name over the XXXXXX in place, so it needs a modifiable string,
        // and root_ is set only after it has succeeded. Each fixture gets a folder of its own, so
        // tests running side by side don't see each other's ports.
        std::string folder = fs::temp_directory_path() / "kestrum-tty-XXXXXX";
        if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("no temporary folder");
        root_ = folder;
    }
    ~FakeSysClassTty() { fs::remove_all(root_); }

    void addPort(const std::string& name) {
        fs::create_directories(root_ / name);
        // Nothing here creates the link's target, so a port has to be recognised by the presence
        // of the link and not by what it leads to.
        fs::create_directory_symlink("../../devices/fake", root_ / name / "device");
    }
    // The type file is what sets a slot with hardware apart from an empty one. Both have the
    // device link: ttyS0 with type 4 is listed below, ttyS3 with type 0 is not.
    void addUartSlot(const std::string& name, int type) {
        addPort(name);
        std::ofstream(root_ / name / "type") << type << "\n";
    }
    void addVirtualTerminal(const std::string& name) { fs::create_directories(root_ / name); }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

class PortNames : public ::testing::Test {
  protected:
    PortNames() {
        // Added out of order on purpose, so that the expected order can't come from the order of
        // creation.
        for (const char* name : {"ttyS1", "ttyUSB10", "ttyACM0", "ttyUSB2", "ttyAMA0"}) {
            tty.addPort(name);
        }
        tty.addUartSlot("ttyS0", 4);
        tty.addUartSlot("ttyS3", 0);  // no UART behind it
        for (const char* name : {"tty0", "tty1", "console", "ptmx"})
            tty.addVirtualTerminal(name);
    }
    FakeSysClassTty tty;
};

// Numbers in names compare as numbers: ttyUSB2 comes before ttyUSB10, which plain string order
// would turn round. The USB names ttyACM and ttyUSB go first although ttyAMA0 would sort between
// them. The empty slot ttyS3 and the entries without a device link take no COM number, so ttyS1 is
// COM6.
TEST_F(PortNames, ComNumbersCountUsbPortsFirstThenTheRestInNameOrder) {
    const std::vector<std::string> expected = {"/dev/ttyACM0", "/dev/ttyUSB2", "/dev/ttyUSB10",
                                               "/dev/ttyAMA0", "/dev/ttyS0",   "/dev/ttyS1"};
    EXPECT_EQ(serial::SystemSerialPorts(tty.root()), expected);
    const auto mapping = serial::ComPortMapping(tty.root());
    // ASSERT, because the loop indexes expected by the mapping's size.
    ASSERT_EQ(mapping.size(), expected.size());
    for (std::size_t i = 0; i < mapping.size(); ++i) {
        EXPECT_EQ(mapping[i].name, "COM" + std::to_string(i + 1));
        EXPECT_EQ(mapping[i].path, expected[i]);
    }
}

// The two steps run as one chain: DeviceNameOf cuts the text at its last colon, then DevicePathOf
// turns the name into a path. Only COM numbers depend on the made-up folder: COM3 is its third
// port, /dev/ttyUSB10, while ttyUSB0 becomes /dev/ttyUSB0 though the folder has no such entry.
// COMX has no number and so counts as a plain device name.
TEST_F(PortNames, SettingsTextOpensTheDeviceBeforeItsLastColon) {
    struct Case {
        std::string settings;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"COM1:1000000,N,8,1", "/dev/ttyACM0"},
        {"COM3:1000000,N,8,1", "/dev/ttyUSB10"},
        {"COM6:1000000,N,8,1", "/dev/ttyS1"},
        {"com2:1000000,N,8,1", "/dev/ttyUSB2"},
        {"COM7:1000000,N,8,1", std::nullopt},  // only six ports here
        {"COM0:1000000,N,8,1", std::nullopt},
        {"COM15:1000000,N,8,1", std::nullopt},
        {"/dev/ttyACM0:1000000,N,8,1", "/dev/ttyACM0"},
        {"/dev/pts/7:1000000,N,8,1", "/dev/pts/7"},
        {"/dev/serial/by-id/usb-Board_01-if00:1000000,N,8,1",
         "/dev/serial/by-id/usb-Board_01-if00"},
        {"/tmp/a:b:1000000,N,8,1", "/tmp/a:b"},  // the settings after it hold no colon
        {"ttyUSB0:1000000,N,8,1", "/dev/ttyUSB0"},
        {"COMX:1000000,N,8,1", "/dev/COMX"},
        {"pts/3:1000000,N,8,1", std::nullopt},  // names under /dev/ stay in /dev
        {"..:1000000,N,8,1", std::nullopt},
        {"../etc/passwd:1000000,N,8,1", std::nullopt},
        {":1000000,N,8,1", std::nullopt},
        {"COM1", std::nullopt},  // no colon at all
        {"", std::nullopt},
        {std::string("tty\0S0:1000000,N,8,1", 21), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(serial::DevicePathOf(serial::DeviceNameOf(c.settings), tty.root()), c.path)
            << c.settings;
    }
}

// The provider is state of the whole process, so the test removes it at the end. It is asked again
// at each lookup, which is why the answer for SIM changes with each provider set here. One that
// throws must give no path, and the exception must not reach the caller.
TEST_F(PortNames, SimOpensThePathOfTheVirtualBoard) {
    EXPECT_EQ(serial::DevicePathOf("SIM", tty.root()), std::nullopt) << "no provider installed";
    serial::SetVirtualBoardProvider([] { return std::string("/dev/pts/9"); });
    EXPECT_EQ(serial::DevicePathOf("SIM", tty.root()), "/dev/pts/9");
    serial::SetVirtualBoardProvider([] { return std::string(); });
    EXPECT_EQ(serial::DevicePathOf("SIM", tty.root()), std::nullopt) << "board not running";
    serial::SetVirtualBoardProvider([]() -> std::string { throw std::runtime_error("down"); });
    EXPECT_EQ(serial::DevicePathOf("SIM", tty.root()), std::nullopt);
    serial::SetVirtualBoardProvider(nullptr);
}

TEST(PortOpenByName, SimWithoutVirtualBoardFailsLikeAMissingDevice) {
    serial::SetVirtualBoardProvider(nullptr);
    // This goes through PortOpen, where the lookup's missing path has to show as the return value
    // 0 and the state Failed, and a read then gives -1 as it does for silence.
    EXPECT_EQ(serial::PortOpen("SIM:1000000,N,8,1"), 0);
    EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Failed);
    EXPECT_EQ(serial::PortReadByte(), -1);
    serial::PortClose();
}

}  // namespace
