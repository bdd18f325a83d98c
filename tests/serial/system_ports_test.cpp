// SPDX-License-Identifier: GPL-3.0-or-later
// What the machine's serial ports are, as read from a made-up sysfs: USB devices by the
// names and ids they give, other ports as plain serial ports, in the COMn order.

#include "serial/system_ports.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A sysfs with a devices tree and a class/tty folder whose ttys link into it, as the kernel
// lays them out: a ttyACM's device is a USB interface below the USB device, a ttyUSB's is
// the converter's port below the interface.
class FakeSysfs {
  public:
    FakeSysfs() {
        std::string folder = fs::temp_directory_path() / "kestrum-sysfs-XXXXXX";
        if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("no temporary folder");
        root_ = folder;
        fs::create_directories(classTty());
    }
    ~FakeSysfs() { fs::remove_all(root_); }

    fs::path classTty() const { return root_ / "class" / "tty"; }

    // A USB device at devices/usb1/<bus>; each attribute given is written with its line end.
    fs::path addUsbDevice(const std::string& bus, const std::string& vendorId,
                          const std::string& productId, const std::string& manufacturer,
                          const std::string& product) {
        const fs::path device = root_ / "devices" / "usb1" / bus;
        fs::create_directories(device);
        write(device / "idVendor", vendorId + "\n");
        write(device / "idProduct", productId + "\n");
        if (!manufacturer.empty()) write(device / "manufacturer", manufacturer + "\n");
        if (!product.empty()) write(device / "product", product + "\n");
        return device;
    }
    // A tty whose device link points at `device` (relative, as sysfs links are).
    void addTty(const std::string& name, const fs::path& device) {
        const fs::path tty = classTty() / name;
        fs::create_directories(tty);
        fs::create_directory_symlink(fs::relative(device, tty), tty / "device");
    }
    fs::path addPlatformDevice(const std::string& name) {
        const fs::path device = root_ / "devices" / "platform" / name;
        fs::create_directories(device);
        return device;
    }
    static void write(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

  private:
    fs::path root_;
};

struct Found {
    std::string path;
    std::string description;
    bool operator==(const Found&) const = default;
};

void PrintTo(const Found& found, std::ostream* out) {
    *out << found.path << " \"" << found.description << "\"";
}

std::vector<Found> FoundIn(const fs::path& classTty) {
    std::vector<Found> found;
    for (const auto& port : serial::DescribedSystemSerialPorts(classTty))
        found.push_back({port.path, port.description});
    return found;
}

TEST(SystemSerialPorts, UsbDevicesAreDescribedByTheirNamesAndIdsOtherPortsPlainly) {
    FakeSysfs sysfs;
    const fs::path pico = sysfs.addUsbDevice("1-1", "2e8a", "000a", "Raspberry Pi", "Pico");
    sysfs.addTty("ttyACM0", pico / "1-1:1.0");
    fs::create_directories(pico / "1-1:1.0");
    const fs::path nano =
        sysfs.addUsbDevice("1-2.3", "1a86", "7523", "", "USB Serial");  // no manufacturer
    fs::create_directories(nano / "1-2.3:1.0" / "ttyUSB3");
    sysfs.addTty("ttyUSB3", nano / "1-2.3:1.0" / "ttyUSB3");
    const fs::path every =
        sysfs.addUsbDevice("1-3", "2341", "0058", "Arduino", "Arduino Nano Every");
    fs::create_directories(every / "1-3:1.0");
    sysfs.addTty("ttyACM1", every / "1-3:1.0");
    const fs::path bare = sysfs.addUsbDevice("1-4", "0403", "6001", "", "");
    fs::create_directories(bare / "1-4:1.0" / "ttyUSB0");
    sysfs.addTty("ttyUSB0", bare / "1-4:1.0" / "ttyUSB0");
    sysfs.addTty("ttyS0", sysfs.addPlatformDevice("serial8250"));
    fs::create_directories(sysfs.classTty() / "tty0");  // a virtual console: no device

    const std::vector<Found> expected = {
        {"/dev/ttyACM0", "Raspberry Pi Pico (USB 2e8a:000a)"},
        {"/dev/ttyACM1", "Arduino Nano Every (USB 2341:0058)"},
        {"/dev/ttyUSB0", "USB device 0403:6001"},
        {"/dev/ttyUSB3", "USB Serial (USB 1a86:7523)"},
        {"/dev/ttyS0", "Serial port"},
    };
    EXPECT_EQ(FoundIn(sysfs.classTty()), expected);
    std::vector<std::string> paths;
    for (const Found& found : expected)
        paths.push_back(found.path);
    EXPECT_EQ(serial::SystemSerialPorts(sysfs.classTty()), paths);
}

// A device's own texts are whatever it sends: line breaks and control bytes become blanks,
// and a very long name is cut.
TEST(SystemSerialPorts, DeviceTextsAreCleanedAndCut) {
    FakeSysfs sysfs;
    const fs::path device = sysfs.addUsbDevice("1-1", "cafe", "0001", "", "");
    FakeSysfs::write(device / "manufacturer", "  Maker\tInc \n second line\n");
    FakeSysfs::write(device / "product", std::string(300, 'x'));
    fs::create_directories(device / "1-1:1.0");
    sysfs.addTty("ttyACM0", device / "1-1:1.0");

    const auto ports = serial::DescribedSystemSerialPorts(sysfs.classTty());
    ASSERT_EQ(ports.size(), 1U);
    EXPECT_EQ(ports[0].description,
              "Maker Inc " + std::string(serial::kDescriptionMaxBytes, 'x') + " (USB cafe:0001)");
}

TEST(SystemSerialPorts, NoFolderNoPorts) {
    EXPECT_TRUE(serial::DescribedSystemSerialPorts("/nonexistent/class/tty").empty());
}

}  // namespace
