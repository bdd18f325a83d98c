// SPDX-License-Identifier: GPL-3.0-or-later
// Port names as Windows users write them, and what a USB device's ids tell of it.

#include <gtest/gtest.h>

#include "serial/device_opening.h"
#include "serial/port_name_mapping.h"
#include "serial/windows_ports.h"

namespace {

// Checks how port settings become Windows device paths, how USB ids are taken out of Windows' id
// strings, and how the machine's ports are listed. The first and third tests run tables through
// pure text functions and need no hardware, with nullopt marking an input that must give no
// result. The last test asks the running system, so it checks only properties that hold for
// whatever ports are there.
TEST(WindowsPortNames, OpenTheComPortOrDeviceTheUserNamesAndNothingElse) {
    struct Case {
        const char* settings;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"COM3:1000000,N,8,1", "\\\\.\\COM3"},
        {"com3:", "\\\\.\\com3"},
        {"\\\\.\\COM12:1000000,N,8,1", "\\\\.\\COM12"},
        {"CNCA0:", "\\\\.\\CNCA0"},
        {"COM0:", std::nullopt},
        {":", std::nullopt},
        {"C:\\boot.ini:", std::nullopt},
        {"..\\COM3:", std::nullopt},
        {"\\\\.\\..\\x:", std::nullopt},
        {"/dev/ttyACM0:", std::nullopt},
        {"\\\\server\\share:", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        EXPECT_EQ(serial::DevicePathOf(serial::DeviceNameOf(c.settings)), c.path);
    }
}

// "SIM" is the virtual board in the process, which the port services open: no device of the
// system's namespace.
TEST(WindowsPortNames, SimNamesNoDeviceOfTheSystem) {
    EXPECT_EQ(serial::DevicePathOf("SIM"), std::nullopt);
    // The path lookup only says that there is no path; the reason for the user comes from this
    // separate call.
    EXPECT_EQ(serial::WhyNoDevicePath("SIM"), "the virtual board is not running");
}

TEST(WindowsUsbIds, TheHardwareAndInstanceIdsGiveTheIdsInterfaceAndSerialNumber) {
    struct Case {
        const char* hardwareId;
        const char* instanceId;
        std::optional<serial::UsbIdentity> usb;
    };
    // The vendor and product ids come out in lower case, so VID_2E8A gives "2e8a", while the
    // serial number keeps its letters as they are. MI_00 gives interface "00". Ids without a VID
    // and PID pair, such as the ACPI port and the root hub, give nullopt.
    const Case cases[] = {
        {"USB\\VID_2E8A&PID_000A&REV_0100", "USB\\VID_2E8A&PID_000A\\E6616407E3456B2C",
         serial::UsbIdentity{.vendorId = "2e8a",
                             .productId = "000a",
                             .manufacturer = "",
                             .product = "",
                             .serialNumber = "E6616407E3456B2C",
                             .interfaceNumber = ""}},
        // An interface of a composite device: Windows makes the instance's last part up.
        {"USB\\VID_1A86&PID_55D4&MI_00", "USB\\VID_1A86&PID_55D4&MI_00\\6&2C1A3B&0&0000",
         serial::UsbIdentity{.vendorId = "1a86",
                             .productId = "55d4",
                             .manufacturer = "",
                             .product = "",
                             .serialNumber = "",
                             .interfaceNumber = "00"}},
        {"FTDIBUS\\COMPORT&VID_0403&PID_6001", "FTDIBUS\\VID_0403+A50285BIA\\0000",
         serial::UsbIdentity{.vendorId = "0403",
                             .productId = "6001",
                             .manufacturer = "",
                             .product = "",
                             .serialNumber = "",
                             .interfaceNumber = ""}},
        {"ACPI\\PNP0501", "ACPI\\PNP0501\\1", std::nullopt},
        {"USB\\ROOT_HUB30", "USB\\ROOT_HUB30\\4&1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hardwareId);
        EXPECT_EQ(serial::UsbIdentityOfIds(c.hardwareId, c.instanceId), c.usb);
    }
}

TEST(WindowsPorts, TheListIsInComNumberOrderWithADescriptionEach) {
    const std::vector<serial::WindowsSerialPort> ports = serial::WindowsSerialPorts();
    // On a machine without serial ports the list is empty, the loop does not run and the test
    // passes.
    for (std::size_t i = 0; i < ports.size(); ++i) {
        SCOPED_TRACE(ports[i].comName);
        EXPECT_TRUE(ports[i].comName.starts_with("COM"));
        EXPECT_FALSE(ports[i].description.empty());
        // The first port has no neighbour before it, and i - 1 would wrap around at zero. Number
        // order puts COM9 before COM10, which a plain text comparison would turn round.
        if (i > 0) {
            EXPECT_TRUE(serial::ComesBeforeInPortOrder(ports[i - 1].comName, ports[i].comName));
        }
    }
}

}  // namespace
