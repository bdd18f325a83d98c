// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host's end of a board's line, as the board benches use it: opened raw, and the bytes
// of a download ("p", the count, then each word, every number ended by CR).

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bench_support {

inline int OpenRaw(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    termios line{};
    ::tcgetattr(fd, &line);
    ::cfmakeraw(&line);
    ::tcsetattr(fd, TCSANOW, &line);
    return fd;
}

inline std::string DownloadBytes(const std::vector<std::uint16_t>& words) {
    std::string bytes = "p" + std::to_string(words.size()) + "\r";
    for (std::uint16_t w : words)
        bytes += std::to_string(w) + "\r";
    return bytes;
}

}  // namespace bench_support
