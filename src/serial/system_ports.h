// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serial ports of the machine as the kernel lists them under /sys/class/tty: the ttys
// that sit on a device, without virtual consoles, pseudo-terminals and the 8250 slots that
// no UART answers (type 0), each with what sysfs says about its device. USB ports (ttyUSB*,
// ttyACM*) come first, then the rest, each group in name order with numbers compared as numbers
// (ttyUSB2 before ttyUSB10).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace serial {

inline constexpr std::string_view kSysClassTty = "/sys/class/tty";
// The folder the machine's /sys and /dev are read under; tests give a tree of their own.
inline constexpr std::string_view kMachineRoot = "/";

// Device paths ("/dev/ttyACM0", ...) in COMn order.
std::vector<std::string> SystemSerialPorts(const std::filesystem::path& sysClassTty);

// What a USB device says it is, as sysfs shows it (each text cleaned and cut as the
// description's; empty when the device gives none).
struct UsbIdentity {
    std::string vendorId;         // "2e8a"
    std::string productId;        // "000a"
    std::string manufacturer;     // "Raspberry Pi"
    std::string product;          // "Pico"
    std::string serialNumber;     // "E6616407E3456B2C"
    std::string interfaceNumber;  // "00": the USB interface the port sits on
    bool operator==(const UsbIdentity&) const = default;
};

// A serial port of the machine and what the kernel says about the device behind it.
struct SystemSerialPort {
    std::string path;  // "/dev/ttyACM0"
    // A USB device: its manufacturer and product as the device names itself, then vendor and
    // product id ("Raspberry Pi Pico (USB 2e8a:000a)"; "USB device 2e8a:000a" when it names
    // neither). Any other port: "Serial port". Control characters become blanks; at most
    // kDescriptionMaxBytes bytes of each text the device gives are taken.
    std::string description;
    std::optional<UsbIdentity> usb;  // for a port on a USB device
};
inline constexpr std::size_t kDescriptionMaxBytes = 100;

// The same ports as SystemSerialPorts, in the same order, each with its description.
std::vector<SystemSerialPort> DescribedSystemSerialPorts(const std::filesystem::path& sysClassTty);

// A text a device gives of itself, as the descriptions take it: at most kDescriptionMaxBytes
// bytes, control characters as blanks, blanks at the ends dropped.
std::string CleanedDeviceText(std::string text);
// "Raspberry Pi Pico (USB 2e8a:000a)", "USB device 2e8a:000a": the description of a USB port.
std::string UsbDescription(const UsbIdentity& usb);

// True when a comes before b in the COMn order.
bool ComesBeforeInPortOrder(std::string_view a, std::string_view b);

}  // namespace serial
