// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kestrum_testing {
namespace {

int MillisLeft(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// N of /dev/pts/N.
std::string NumberOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

std::unique_ptr<PseudoTerminal> TakeTheNumberOf(const std::string& path,
                                                std::chrono::milliseconds within) {
    const long wanted = std::stol(NumberOf(path));
    const auto deadline = std::chrono::steady_clock::now() + within;
    std::vector<std::unique_ptr<PseudoTerminal>> lower;  // held, so that the next gets more
    while (std::chrono::steady_clock::now() < deadline) {
        auto terminal = std::make_unique<PseudoTerminal>();
        const long number = std::stol(NumberOf(terminal->path()));
        if (number == wanted) return terminal;
        if (number < wanted) {
            lower.push_back(std::move(terminal));
        } else {
            terminal.reset();  // the number is still held: try again in a moment
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    return nullptr;
}

PseudoTerminal::PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    std::array<char, 128> name{};
    if (ptsname_r(master_, name.data(), name.size()) != 0) {
        throw std::runtime_error("no pseudo-terminal name");
    }
    path_ = name.data();
}

PseudoTerminal::~PseudoTerminal() {
    close();
}

void PseudoTerminal::send(std::string_view bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.data() + sent, bytes.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("pseudo-terminal write failed");
        sent += static_cast<std::size_t>(n);
    }
}

void PseudoTerminal::setRawWithReadSettings(unsigned char vmin, unsigned char vtime) {
    termios line{};
    if (tcgetattr(master_, &line) != 0) throw std::runtime_error("no line settings");
    cfmakeraw(&line);
    line.c_cc[VMIN] = vmin;
    line.c_cc[VTIME] = vtime;
    if (tcsetattr(master_, TCSANOW, &line) != 0) throw std::runtime_error("line settings refused");
}

std::string PseudoTerminal::receive(std::size_t count, std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    std::string bytes;
    while (bytes.size() < count) {
        pollfd ready{master_, POLLIN, 0};
        if (::poll(&ready, 1, MillisLeft(deadline)) <= 0) break;
        std::array<char, 4096> chunk{};
        const ssize_t n = ::read(master_, chunk.data(), chunk.size());
        if (n > 0) {
            bytes.append(chunk.data(), static_cast<std::size_t>(n));
        } else if (std::chrono::steady_clock::now() < deadline) {
            // EIO: nobody holds the slave side right now; the port may be reopening it.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else {
            break;  // a hung-up side keeps poll() ready: the deadline alone ends the wait
        }
    }
    return bytes;
}

std::string PseudoTerminal::receiveUntilQuiet(std::chrono::milliseconds quiet) {
    std::string bytes;
    for (;;) {
        pollfd ready{master_, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(quiet.count())) <= 0) break;
        std::array<char, 4096> chunk{};
        const ssize_t n = ::read(master_, chunk.data(), chunk.size());
        if (n <= 0) break;
        bytes.append(chunk.data(), static_cast<std::size_t>(n));
    }
    return bytes;
}

std::size_t PseudoTerminal::stopReading() {
    const int slave = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave < 0) throw std::runtime_error("pseudo-terminal slave does not open");
    // Raw as the port makes it: a later switch from the default mode to raw would make room
    // in the full queue again.
    termios line{};
    if (tcgetattr(slave, &line) == 0) {
        cfmakeraw(&line);
        tcsetattr(slave, TCSANOW, &line);
    }
    const std::array<char, 1024> filler{};
    std::size_t taken = 0;
    // The kernel moves what was written on towards the reader's queue in the background, which
    // frees room again a moment later: the line is full only once a pause frees none.
    constexpr int kMostRounds = 50;
    for (int round = 0; round < kMostRounds; ++round) {
        std::size_t takenThisRound = 0;
        // Smaller and smaller pieces, down to a single byte that no longer fits.
        for (std::size_t piece = filler.size(); piece > 0; piece /= 2) {
            for (;;) {
                const ssize_t n = ::write(slave, filler.data(), piece);
                if (n > 0) {
                    takenThisRound += static_cast<std::size_t>(n);
                    continue;
                }
                if (n < 0 && errno == EINTR) continue;
                break;
            }
        }
        taken += takenThisRound;
        if (round > 0 && takenThisRound == 0) break;
        const timespec pause{0, 20'000'000};
        nanosleep(&pause, nullptr);
    }
    ::close(slave);
    return taken;
}

void PseudoTerminal::close() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

}  // namespace kestrum_testing
