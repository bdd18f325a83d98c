#pragma once
// The serial ports of the machine as the kernel lists them under /sys/class/tty: the ttys
// that sit on a device, without virtual consoles, pseudo-terminals and the 8250 slots that
// no UART answers (type 0). USB ports (ttyUSB*, ttyACM*) come first, then the rest, each
// group in name order with numbers compared as numbers (ttyUSB2 before ttyUSB10).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace serial {

inline constexpr std::string_view kSysClassTty = "/sys/class/tty";

// Device paths ("/dev/ttyACM0", ...) in COMn order.
std::vector<std::string> SystemSerialPorts(const std::filesystem::path& sysClassTty);

// True when a comes before b in the COMn order.
bool ComesBeforeInPortOrder(std::string_view a, std::string_view b);

}  // namespace serial
