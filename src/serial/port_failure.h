#pragma once
// Why the port did not open, or stopped taking data, in words the user can act on. Only the
// user reads these: nothing here goes to the board.

#include <string>
#include <string_view>

namespace serial {

struct PortFailure {
    // The port as the user named it, with the device it stands for where the two differ:
    // "/dev/ttyUSB7", "COM4 (/dev/ttyUSB0)"; empty when no port was named at all.
    std::string port;
    int error = 0;      // errno of the system call that failed; 0 when `words` says why
    std::string words;  // why, when no system call failed
};

inline constexpr std::string_view kDialoutHint =
    "Add your user to the dialout group (sudo adduser $USER dialout) and log in again.";

// "/dev/ttyUSB7: No such file or directory". A port the user may not open adds how to get
// the right: "/dev/ttyUSB0: Permission denied. Add your user to the dialout group ...".
std::string PortFailureText(const PortFailure& failure);

// "COM4 (/dev/ttyUSB0)" for a name that stands for another path; the path alone otherwise.
std::string PortWithPath(std::string_view name, std::string_view path);

}  // namespace serial
