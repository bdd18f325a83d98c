// SPDX-License-Identifier: GPL-3.0-or-later
// The names a serial device keeps when it comes back, read from a made-up machine: USB
// devices by their /dev/serial/by-id link, twin adapters without serial numbers by their
// /dev/serial/by-path link, the rest by their path; and kestrum-ports listing the same.

#include "serial/stable_port_names.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_machine.h"

namespace {

using kestrum_testing::FakeMachine;
using kestrum_testing::FakeUsbDevice;
using serial::StableNameKind;

// Builds made-up machines out of USB devices, tty names and udev links, and checks which lasting
// name each serial device gets. The scan is called directly through FoundSerialDevices on the
// machine's root, or indirectly by running the kestrum-ports program with that root and reading
// its output. The fixture holds one machine with six ports for the tests that compare whole
// listings; the others plug in and unplug devices on machines of their own.
const FakeUsbDevice kPico{"2e8a", "000a", "Raspberry Pi", "Pico", "E6616407E3456B2C"};
const FakeUsbDevice kCh340{"1a86", "7523", "", "USB Serial", ""};  // no serial number
const FakeUsbDevice kCp2102{"10c4", "ea60", "Silicon Labs", "CP2102 USB to UART Bridge Controller",
                            "0001"};
const FakeUsbDevice kFt232r{"0403", "6001", "FTDI", "FT232R USB UART", "A50285BI"};

// Only the link's file name; expected values put /dev/serial/by-id/ in front. They wrap one side
// in std::string, because a literal and a pointer cannot be added.
constexpr const char* kPicoById = "usb-Raspberry_Pi_Pico_E6616407E3456B2C-if00";
// Holds no serial number, so two of these adapters produce the same link name and only one of them
// can own it.
constexpr const char* kCh340ById = "usb-1a86_USB_Serial-if00-port0";
constexpr const char* kCp2102ById =
    "usb-Silicon_Labs_CP2102_USB_to_UART_Bridge_Controller_0001-if00-port0";

// The machine as udev leaves it: the Pico came back as ttyACM1 (its ttyACM0 was still held
// open); two CH340 adapters share one by-id link, which points at the one plugged in last;
// the FT232R's links are not made yet; a stray link points at a tty that is gone.
class StablePortNames : public testing::Test {
  protected:
    StablePortNames() {
        machine.plugIn("ttyACM1", "1-1", kPico);
        machine.linkById(kPicoById, "ttyACM1");
        // The Pico has links of both kinds; the test below expects the by-id one to win.
        machine.linkByPath("pci-0000:00:14.0-usb-0:1:1.0", "ttyACM1");
        machine.plugIn("ttyUSB0", "1-2", kCh340);
        machine.plugIn("ttyUSB1", "1-3", kCh340);
        // A name taken from this link would reach ttyUSB1 alone, so both adapters have to be named
        // by their by-path links.
        machine.linkById(kCh340ById, "ttyUSB1");
        machine.linkByPath("pci-0000:00:14.0-usb-0:2:1.0-port0", "ttyUSB0");
        machine.linkByPath("pci-0000:00:14.0-usb-0:3:1.0-port0", "ttyUSB1");
        machine.plugIn("ttyUSB2", "1-4", kCp2102);
        machine.linkById(kCp2102ById, "ttyUSB2");
        machine.linkByPath("pci-0000:00:14.0-usb-0:4:1.0-port0", "ttyUSB2");
        // It has a serial number but no link, so the scan has nothing better than its path to
        // offer as a name.
        machine.plugIn("ttyUSB3", "1-5", kFt232r);
        machine.addPlatformPort("ttyS0");
        // ttyACM0 is not plugged in, so this link must add no device to the listing.
        machine.linkById("usb-Gone_Board_01-if00", "ttyACM0");
    }
    FakeMachine machine;
};

// The fields of a found device that the naming test compares, flattened so that one EXPECT_EQ
// covers the whole list. Description and USB identity are left out; they have a test of their own.
struct Listed {
    std::string comName;
    std::string path;
    std::string name;
    StableNameKind kind;
    bool hasTwin;
    bool operator==(const Listed&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it for failure messages, so it has
// to stay in the namespace of Listed.
void PrintTo(const Listed& listed, std::ostream* out) {
    *out << listed.comName << " " << listed.path << " " << listed.name << " kind "
         << static_cast<int>(listed.kind) << (listed.hasTwin ? " twin" : "");
}

// Keeps the order of the scan, so comparing the result checks the order too. Paths come back as
// /dev/..., without the made-up root in front.
std::vector<Listed> ListedOn(const FakeMachine& machine) {
    std::vector<Listed> listed;
    for (const auto& device : serial::FoundSerialDevices(machine.root()))
        listed.push_back(
            {device.comName, device.port.path, device.name, device.kind, device.hasTwin});
    return listed;
}

TEST_F(StablePortNames, EachDeviceIsNamedByTheLinkThatStays) {
    // COM numbers count up through the list without gaps and do not follow the digit in the path:
    // ttyACM1 is COM1 and ttyUSB0 is COM2. The ttyACM port comes first, then the ttyUSB ports,
    // then ttyS0.
    const std::vector<Listed> expected = {
        {"COM1", "/dev/ttyACM1", std::string("/dev/serial/by-id/") + kPicoById,
         StableNameKind::ById, false},
        {"COM2", "/dev/ttyUSB0", "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0",
         StableNameKind::ByPath, true},
        {"COM3", "/dev/ttyUSB1", "/dev/serial/by-path/pci-0000:00:14.0-usb-0:3:1.0-port0",
         StableNameKind::ByPath, true},
        {"COM4", "/dev/ttyUSB2", std::string("/dev/serial/by-id/") + kCp2102ById,
         StableNameKind::ById, false},
        {"COM5", "/dev/ttyUSB3", "/dev/ttyUSB3", StableNameKind::None, false},
        {"COM6", "/dev/ttyS0", "/dev/ttyS0", StableNameKind::None, false},
    };
    EXPECT_EQ(ListedOn(machine), expected);
}

TEST_F(StablePortNames, EachUsbDeviceSaysWhatItIs) {
    const auto devices = serial::FoundSerialDevices(machine.root());
    // The indexes below rely on this size. Each is the COM number less one, so devices[4] is the
    // FT232R on COM5.
    ASSERT_EQ(devices.size(), 6U);
    const serial::SystemSerialPort& pico = devices[0].port;
    EXPECT_EQ(pico.description, "Raspberry Pi Pico (USB 2e8a:000a)");
    ASSERT_TRUE(pico.usb.has_value());
    EXPECT_EQ(*pico.usb, (serial::UsbIdentity{.vendorId = "2e8a",
                                              .productId = "000a",
                                              .manufacturer = "Raspberry Pi",
                                              .product = "Pico",
                                              .serialNumber = "E6616407E3456B2C",
                                              .interfaceNumber = "00"}));
    ASSERT_TRUE(devices[1].port.usb.has_value());
    EXPECT_EQ(devices[1].port.usb->serialNumber, "");
    EXPECT_EQ(devices[1].port.usb->interfaceNumber, "00") << "a ttyUSB sits below its interface";
    // The FT232R has no udev link, so its identity must come from the device's own entries and not
    // from a link name.
    EXPECT_EQ(devices[4].port.usb->serialNumber, "A50285BI");
    EXPECT_FALSE(devices[5].port.usb.has_value()) << "ttyS0 is no USB device";
}

// The point of it all: the board comes back under another tty, its name does not change.
TEST(StablePortName, StaysWhenTheBoardComesBackUnderAnotherTty) {
    FakeMachine machine;
    machine.plugIn("ttyACM0", "1-1", kPico);
    machine.linkById(kPicoById, "ttyACM0");
    const auto before = serial::FoundSerialDevices(machine.root());
    machine.unplug("ttyACM0");
    EXPECT_TRUE(serial::FoundSerialDevices(machine.root()).empty());
    machine.plugIn("ttyACM1", "1-1", kPico);
    machine.linkById(kPicoById, "ttyACM1");
    const auto after = serial::FoundSerialDevices(machine.root());
    // Both lists must hold one device before their first elements are compared.
    ASSERT_EQ(before.size(), 1U);
    ASSERT_EQ(after.size(), 1U);
    EXPECT_EQ(before[0].port.path, "/dev/ttyACM0");
    EXPECT_EQ(after[0].port.path, "/dev/ttyACM1");
    EXPECT_EQ(after[0].name, before[0].name);
    // Pins the name itself, as two names that were equal but wrong would pass the line above.
    EXPECT_EQ(after[0].name, std::string("/dev/serial/by-id/") + kPicoById);
}

// Identical adapters are twins only while both are there, and only when nothing tells them
// apart: a serial number of their own does.
TEST(StablePortName, TwinsAreAdaptersThatNothingTellsApart) {
    struct Case {
        const char* what;
        FakeUsbDevice first;
        FakeUsbDevice second;
        bool twins;
    };
    // A copy that differs only in the last character of the serial number, so nothing else can
    // tell the pair apart.
    FakeUsbDevice otherSerial = kFt232r;
    otherSerial.serialNumber = "A50285BJ";
    // The second case shows that having a serial number is not enough: two adapters that report
    // the same one are still twins.
    const Case cases[] = {
        {"the same adapter without serial numbers", kCh340, kCh340, true},
        {"the same serial number", kFt232r, kFt232r, true},
        {"serial numbers of their own", kFt232r, otherSerial, false},
        {"another kind of adapter", kCh340, kCp2102, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new machine for each case, so that no port carries over from the one before.
        FakeMachine machine;
        machine.plugIn("ttyUSB0", "1-2", c.first);
        machine.plugIn("ttyUSB1", "1-3", c.second);
        const auto devices = serial::FoundSerialDevices(machine.root());
        ASSERT_EQ(devices.size(), 2U);
        // The mark is mutual: both adapters carry it, not just the one found second.
        EXPECT_EQ(devices[0].hasTwin, c.twins);
        EXPECT_EQ(devices[1].hasTwin, c.twins);
        machine.unplug("ttyUSB1");
        // The mark belongs to a scan, not to the adapter: a new scan with one adapter left drops
        // it. at(0) throws on an empty list, which fails the test instead of reading past the end.
        EXPECT_FALSE(serial::FoundSerialDevices(machine.root()).at(0).hasTwin)
            << "alone again, it is no twin";
    }
}

TEST(StablePortName, NoMachineNoDevices) {
    // A root that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(serial::FoundSerialDevices("/nonexistent").empty());
}

// What kestrum-ports prints, and its exit code.
struct Printed {
    std::string out;
    // Stays -1 when the program could not be started, a value that no test here expects.
    int code = -1;
};

// The arguments pass through a shell. Callers must therefore quote paths themselves, and may add a
// redirection such as 2>/dev/null.
Printed RunKestrumPorts(const std::string& arguments) {
    Printed printed;
    FILE* pipe = popen((std::string(KESTRUM_PORTS_PATH) + " " + arguments).c_str(), "r");
    if (pipe == nullptr) return printed;
    std::array<char, 4096> chunk{};
    std::size_t got = 0;
    // Reads up to the end of the output, however long it is, and appends only the bytes each read
    // returned. This has to finish before pclose, since closing the pipe early could cut the
    // program off.
    while ((got = fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        printed.out.append(chunk.data(), got);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code. The code is taken out only after a normal
    // exit; a death by signal gives -1.
    printed.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return printed;
}

TEST_F(StablePortNames, KestrumPortsListsTheSameOneDeviceALine) {
    const Printed printed = RunKestrumPorts("--root '" + machine.root().string() + "'");
    EXPECT_EQ(printed.code, 0);
    // Four columns parted by tabs: COM name with a colon, path, lasting name, description. A
    // twin's line explains why it is named by its socket. COM6 says nothing of a serial number, as
    // it is no USB device.
    EXPECT_EQ(printed.out,
              "COM1:\t/dev/ttyACM1\t/dev/serial/by-id/" + std::string(kPicoById) +
                  "\tRaspberry Pi Pico (USB 2e8a:000a), serial number E6616407E3456B2C\n"
                  "COM2:\t/dev/ttyUSB0\t/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0"
                  "\tUSB Serial (USB 1a86:7523), no serial number, named by its USB socket (an "
                  "identical one is plugged in)\n"
                  "COM3:\t/dev/ttyUSB1\t/dev/serial/by-path/pci-0000:00:14.0-usb-0:3:1.0-port0"
                  "\tUSB Serial (USB 1a86:7523), no serial number, named by its USB socket (an "
                  "identical one is plugged in)\n"
                  "COM4:\t/dev/ttyUSB2\t/dev/serial/by-id/" +
                  kCp2102ById +
                  "\tSilicon Labs CP2102 USB to UART Bridge Controller (USB 10c4:ea60), serial "
                  "number 0001\n"
                  "COM5:\t/dev/ttyUSB3\t/dev/ttyUSB3\tFTDI FT232R USB UART (USB 0403:6001), "
                  "serial number A50285BI\n"
                  "COM6:\t/dev/ttyS0\t/dev/ttyS0\tSerial port\n");
}

TEST(KestrumPorts, SaysSoWhenThereAreNoPortsAndRefusesARootWithoutFolder) {
    FakeMachine machine;
    // Finding no ports is a normal result with exit code 0, unlike the bad arguments below, which
    // give 2.
    const Printed none = RunKestrumPorts("--root '" + machine.root().string() + "'");
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.out, "no serial ports found\n");
    // The shell drops the error stream, so the empty output checked below shows that nothing went
    // to standard output.
    const Printed refused = RunKestrumPorts("--root 2>/dev/null");
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.out, "");
}

}  // namespace
