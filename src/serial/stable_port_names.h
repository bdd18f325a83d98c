// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names a serial device keeps when it comes back. The kernel numbers ttys in the order
// they appear, so a board whose ttyACM0 was still held open comes back as ttyACM1; udev
// links each USB serial device under /dev/serial/by-id by what the device says it is
// (maker, product, serial number, interface), and under /dev/serial/by-path by the USB
// socket it is plugged into. Opening the by-id link opens the board wherever it is now.
//
// Two identical adapters without serial numbers of their own (or with the same one) share
// one by-id name, and udev points it at whichever came last: those are named by their
// by-path link, which tells them apart as long as each stays in its socket.
//
// Everything is read under a root folder ("/" on the machine; tests give a tree of their
// own): <root>/sys/class/tty, <root>/dev/serial/by-id and <root>/dev/serial/by-path. The
// names handed out are the machine's ("/dev/serial/by-id/..."), whatever the root.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "serial/system_ports.h"

namespace serial {

inline constexpr std::string_view kByIdFolder = "/dev/serial/by-id";
inline constexpr std::string_view kByPathFolder = "/dev/serial/by-path";

enum class StableNameKind {
    ById,    // "/dev/serial/by-id/usb-Raspberry_Pi_Pico_E6616407E3456B2C-if00"
    ByPath,  // "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0", for twins
    None,    // no link to the port: the name is its path ("/dev/ttyS0")
};

struct FoundSerialDevice {
    SystemSerialPort port;  // the device it is now ("/dev/ttyACM0") and what it says it is
    std::string comName;    // "COM1": the COMn that opens it now
    std::string name;       // the name to open it by: the link of `kind`, else port.path
    StableNameKind kind = StableNameKind::None;
    // Another port of the same kind is plugged in (same ids, texts, serial number and
    // interface), so the two share no by-id name.
    bool hasTwin = false;
};

// The machine's serial ports in COMn order, each with the name that stays.
std::vector<FoundSerialDevice> FoundSerialDevices(const std::filesystem::path& root);

}  // namespace serial
