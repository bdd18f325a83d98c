// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A made-up machine in a temporary folder, laid out as the kernel and udev lay out the real
// one, for the code that reads /sys and /dev under a root: sys/class/tty/<tty>/device links
// into sys/devices, where a USB device carries idVendor, idProduct, manufacturer, product
// and serial, with its interface (bInterfaceNumber) below it; dev/serial/by-id and
// dev/serial/by-path hold udev's links to the ttys ("../../ttyACM0").

#include <filesystem>
#include <string>

namespace kestrum_testing {

struct FakeUsbDevice {
    std::string vendorId;
    std::string productId;
    std::string manufacturer;  // each text left out when empty
    std::string product;
    std::string serialNumber;
};

class FakeMachine {
  public:
    FakeMachine();
    ~FakeMachine();
    FakeMachine(const FakeMachine&) = delete;
    FakeMachine& operator=(const FakeMachine&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path classTty() const { return root_ / "sys" / "class" / "tty"; }

    // A USB device at sys/devices/<bus> with `tty` on its interface 00: a ttyACM's device is
    // the interface, a ttyUSB's the converter's port below it, as the kernel has them.
    void plugIn(const std::string& tty, const std::string& bus, const FakeUsbDevice& device);
    // An on-board port (ttyS0) on a platform device.
    void addPlatformPort(const std::string& tty);
    // The tty leaves sys/class/tty; the links that udev made for it go too.
    void unplug(const std::string& tty);
    // dev/serial/by-id/<name> and dev/serial/by-path/<name>, pointing at ../../<tty>.
    void linkById(const std::string& name, const std::string& tty);
    void linkByPath(const std::string& name, const std::string& tty);

  private:
    void addTty(const std::string& tty, const std::filesystem::path& device);
    std::filesystem::path root_;
};

}  // namespace kestrum_testing
