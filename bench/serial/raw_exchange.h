// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The raw side of the exchange benchmarks: a board on a pseudo-terminal that answers every
// "E" at once with "123" CR, and a minimal termios request/answer loop against it, the
// baseline the port service and the plot are measured against.

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace serial_bench {

inline constexpr int kAnswer = 123;

// The board: answers every "E" on the master side with "123" CR until it is destroyed.
class AnsweringPeer {
  public:
    AnsweringPeer() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        grantpt(master_);
        unlockpt(master_);
        std::array<char, 128> name{};
        ptsname_r(master_, name.data(), name.size());
        path_ = name.data();
        thread_ = std::thread([this] { answer(); });
    }
    ~AnsweringPeer() {
        stop_ = true;
        const char wake = 'x';
        if (::write(master_, &wake, 1) < 0) {
        }
        thread_.join();
        ::close(master_);
    }
    AnsweringPeer(const AnsweringPeer&) = delete;
    AnsweringPeer& operator=(const AnsweringPeer&) = delete;

    const std::string& path() const { return path_; }

  private:
    void answer() {
        std::array<char, 256> request{};
        while (!stop_) {
            const ssize_t n = ::read(master_, request.data(), request.size());
            if (n <= 0) {  // no one holds the slave side right now
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            for (ssize_t i = 0; i < n; ++i) {
                if (request[static_cast<std::size_t>(i)] == 'E' &&
                    ::write(master_, "123\r", 4) != 4) {
                    return;
                }
            }
        }
    }

    int master_ = -1;
    std::string path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A raw termios descriptor on the slave side: the baseline's own line.
inline int OpenRawLine(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios line{};
    tcgetattr(fd, &line);
    cfmakeraw(&line);
    cfsetspeed(&line, B1000000);
    tcsetattr(fd, TCSANOW, &line);
    return fd;
}

// "E" written, the digits up to CR read: the board's answer modulo 256, or -1.
inline int RawExchange(int fd) {
    if (::write(fd, "E", 1) != 1) return -1;
    int value = 0;
    std::array<char, 64> bytes{};
    for (;;) {
        const ssize_t n = ::read(fd, bytes.data(), bytes.size());
        if (n <= 0) return -1;
        for (ssize_t i = 0; i < n; ++i) {
            const char c = bytes[static_cast<std::size_t>(i)];
            if (c == '\r') return value % 256;
            if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
        }
    }
}

}  // namespace serial_bench
