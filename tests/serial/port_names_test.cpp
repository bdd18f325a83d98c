// SPDX-License-Identifier: GPL-3.0-or-later
// From the port box's text to the device path, against a made-up /sys/class/tty.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "serial/device_opening.h"
#include "serial/port.h"
#include "serial/port_failure.h"
#include "serial/port_name_mapping.h"
#include "serial/port_services.h"
#include "serial/serial_device.h"
#include "serial/system_ports.h"

namespace {

namespace fs = std::filesystem;

// A sysfs tty folder: ports with a device link (8250 slots with their type), and the
// virtual consoles and pseudo-terminals that have none.
class FakeSysClassTty {
  public:
    // mkdtemp replaces the six X characters inside folder itself, so root_ can take the path only
    // after the call has succeeded.
    FakeSysClassTty() {
        std::string folder = fs::temp_directory_path() / "kestrum-tty-XXXXXX";
        if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("no temporary folder");
        root_ = folder;
    }
    // remove_all deletes symbolic links without following them, so the device links go and
    // whatever they point at is left alone.
    ~FakeSysClassTty() { fs::remove_all(root_); }

    // Nothing here creates the link's target, so the link normally dangles. The listing has to
    // accept the link's mere presence; a check that followed it would drop these ports.
    void addPort(const std::string& name) {
        fs::create_directories(root_ / name);
        fs::create_directory_symlink("../../devices/fake", root_ / name / "device");
    }
    // addPort comes first because it makes the folder; ofstream creates no directories and would
    // fail silently without it.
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
    // The names are added out of order on purpose, so the expected order cannot simply be the
    // order of creation. The member tty is already constructed when this body runs, although it is
    // declared below.
    PortNames() {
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

// Digits compare as numbers: ttyUSB2 comes before ttyUSB10, which a plain string comparison would
// put first. ttyS3, with type 0, and the four terminals without a device link are absent, which
// leaves six ports.
TEST_F(PortNames, ComNumbersCountUsbPortsFirstThenTheRestInNameOrder) {
    const std::vector<std::string> expected = {"/dev/ttyACM0", "/dev/ttyUSB2", "/dev/ttyUSB10",
                                               "/dev/ttyAMA0", "/dev/ttyS0",   "/dev/ttyS1"};
    EXPECT_EQ(serial::SystemSerialPorts(tty.root()), expected);
    const auto mapping = serial::ComPortMapping(tty.root());
    // Must stop the test on a mismatch, since the loop below indexes expected by the mapping's
    // size.
    ASSERT_EQ(mapping.size(), expected.size());
    for (std::size_t i = 0; i < mapping.size(); ++i) {
        EXPECT_EQ(mapping[i].name, "COM" + std::to_string(i + 1));
        EXPECT_EQ(mapping[i].path, expected[i]);
    }
}

TEST_F(PortNames, SettingsTextOpensTheDeviceBeforeItsLastColon) {
    struct Case {
        std::string settings;
        std::optional<std::string> path;
    };
    // Cutting at the last colon turns "/tmp/a:b:1000000,N,8,1" into "/tmp/a:b", where the first
    // colon would give "/tmp/a". COM3 is the third entry of the fixture's list, ttyUSB10. The row
    // with a NUL inside passes an explicit length, as the string would otherwise end at "tty".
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
        // The made-up root is passed on so that COM numbers count the fixture's six ports and not
        // those of the machine running the test.
        EXPECT_EQ(serial::DevicePathOf(serial::DeviceNameOf(c.settings), tty.root()), c.path)
            << c.settings;
    }
}

// A line that takes every call, standing for the virtual board's.
class AnyLine final : public serial::SerialDevice {
  public:
    bool configure() override { return true; }
    bool setTimeouts(const serial::Timeouts&) override { return true; }
    bool setQueueSizes(int) override { return true; }
    bool write(std::string_view) override { return true; }
    // A fixed byte that the tests look for, as proof that a read through the port reached this
    // line.
    int readByte() override { return 'B'; }
    void purge() override {}
    unsigned bytesWaiting() override { return 0; }
    bool setDtr(bool) override { return true; }
    bool setRts(bool) override { return true; }
};

// Port services whose virtual board counts how often it is asked for its line.
class SimServices {
  public:
    // What a request for the line leads to: a device, a null pointer or an exception.
    enum class Board { Gives, GivesNone, Raises };
    explicit SimServices(Board board) : installed_(servicesWith(board)) {}
    int opens() const { return *opens_; }

  private:
    serial::PortServices servicesWith(Board board) {
        serial::PortServices services;
        services.openVirtualBoard =
            [board, opens = opens_](serial::PortFailure&) -> std::unique_ptr<serial::SerialDevice> {
            // Counted before the outcome is chosen, so a request that yields nothing or throws
            // counts too. The lambda holds its own shared_ptr to the counter, which therefore
            // lives as long as any copy of the callback.
            ++*opens;
            if (board == Board::Raises) throw std::runtime_error("down");
            if (board == Board::GivesNone) return nullptr;
            return std::make_unique<AnyLine>();
        };
        return services;
    }
    // Must stay declared before installed_: members are initialized in declaration order, and
    // servicesWith copies this pointer while installed_ is being built.
    std::shared_ptr<int> opens_ = std::make_shared<int>(0);
    serial::ScopedPortServices installed_;
};

// Naming "SIM" only maps it: no path of the system, no start of the board, no wait for it.
TEST_F(PortNames, SimNamesNoDeviceOfTheSystemAndNamingItStartsNothing) {
    // The board would give its line if asked, so a count of zero at the end means that nobody
    // asked, not that asking failed.
    const SimServices services(SimServices::Board::Gives);
    EXPECT_EQ(serial::DevicePathOf("SIM", tty.root()), std::nullopt);
    EXPECT_EQ(serial::DevicePathOf("SIM"), std::nullopt);
    EXPECT_EQ(serial::DevicePathOf(serial::DeviceNameOf("SIM:1000000,N,8,1")), std::nullopt);
    EXPECT_EQ(serial::WhyNoDevicePath("SIM"), "the virtual board is not running");
    // A failed open of some other port comes before the question whether a lost port is back, so
    // neither step may turn to the virtual board.
    EXPECT_EQ(serial::PortOpen("/nonexistent/ttyUSB7:1000000,N,8,1"), 0);
    EXPECT_FALSE(serial::LostPortIsBack());
    // Checked after all the calls above, so it covers the naming, the failed open and the
    // LostPortIsBack query together.
    EXPECT_EQ(services.opens(), 0);
    serial::PortClose();
}

TEST(PortOpenByName, SimOpensTheLineOfTheInstalledVirtualBoardOnEachOpen) {
    struct Case {
        const char* what;
        std::optional<SimServices::Board> board;  // none: no virtual board installed
        int result;
        serial::PortState state;
    };
    const Case cases[] = {
        {"a board that gives its line", SimServices::Board::Gives, 1, serial::PortState::Open},
        {"a board that gives none", SimServices::Board::GivesNone, 0, serial::PortState::Failed},
        {"a board that raises", SimServices::Board::Raises, 0, serial::PortState::Failed},
        {"no board", std::nullopt, 0, serial::PortState::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Exactly one of these two is filled in each round. Both live inside the loop body, so one
        // case's services are gone before the next case installs its own.
        std::optional<SimServices> services;
        std::optional<serial::ScopedPortServices> none;
        if (c.board) {
            services.emplace(*c.board);
        } else {
            none.emplace(serial::PortServices{});
        }
        // The second open follows without a close in between, and the count must go from 1 to 2: a
        // line or a failure kept from the first open would leave it at 1.
        for (int open = 1; open <= 2; ++open) {
            EXPECT_EQ(serial::PortOpen("SIM:1000000,N,8,1"), c.result);
            EXPECT_EQ(serial::CurrentPortState(), c.state);
            if (services) {
                EXPECT_EQ(services->opens(), open) << "asked once per open";
            }
        }
        if (c.result == 1) {
            EXPECT_EQ(serial::PortReadByte(), 'B');
            EXPECT_FALSE(serial::LastPortFailure());
        } else {
            EXPECT_EQ(serial::PortReadByte(), -1);
            // Stops here if there is no failure, because the next check dereferences it.
            ASSERT_TRUE(serial::LastPortFailure());
            // The same text is expected for a null line, an exception and no board at all; the
            // exception's own "down" must not show.
            EXPECT_EQ(serial::PortFailureText(*serial::LastPortFailure()),
                      "SIM: the virtual board is not running");
        }
        // Closes the port while this case's services still exist, as they are destroyed only at
        // the end of the round, and leaves no open port to the next case.
        serial::PortClose();
    }
}

}  // namespace
