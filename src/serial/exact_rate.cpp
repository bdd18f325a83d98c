// SPDX-License-Identifier: GPL-3.0-or-later
// The kernel's termios2 comes from its own header, which clashes with the C library's
// <termios.h>: this file includes only the kernel's.
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include "serial/line_rate.h"

namespace serial {

std::optional<long> ExactRateOf(int fd) {
    termios2 line{};
    if (ioctl(fd, TCGETS2, &line) != 0 || line.c_ospeed == 0) return std::nullopt;
    return static_cast<long>(line.c_ospeed);
}

}  // namespace serial
