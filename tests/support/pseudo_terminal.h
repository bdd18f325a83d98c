// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pseudo-terminal for the tests: the test holds the master side and plays the board; the
// port service opens the slave path. The slave starts in the kernel's default (cooked)
// mode, so a port that forgets raw mode mangles CR, LF and echo.

#include <time.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kestrum_testing {

class PseudoTerminal {
  public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& path() const { return path_; }
    // The settings text the application would open this port with.
    std::string settings() const { return path_ + ":1000000,N,8,1"; }
    int masterFd() const { return master_; }

    // Bytes the board sends to the port.
    void send(std::string_view bytes);
    // Bytes the port sent: reads until `count` bytes came or `within` passed. A moment in
    // which nobody holds the slave side (a port being reopened) does not end it.
    std::string receive(std::size_t count, std::chrono::milliseconds within);
    // Every byte the port sent until the line stays quiet for `quiet`.
    std::string receiveUntilQuiet(std::chrono::milliseconds quiet);
    // The board stops reading: fills the line towards it (through the slave side, opened
    // here, and set raw as the port sets it) until not one more byte fits, so that every write of
    // the port waits out its time-out until the board reads again (receiveUntilQuiet). Call it
    // while the port is not open. Returns the bytes it took.
    std::size_t stopReading();
    // What a terminal program's raw mode does to the line, done from this end as another
    // holder of the line would: raw, with the read settings VMIN and VTIME given.
    void setRawWithReadSettings(unsigned char vmin, unsigned char vtime);
    // Closes the master side: to the port the device has vanished.
    void close();

  private:
    int master_ = -1;
    std::string path_;
};

// Another program's terminal under the number that `path` (a /dev/pts/N) had: terminals are
// opened, as the programs of the machine open them, until one gets that number (the kernel
// gives out the lowest free one). Null when the number was not free again within `within`
// (still held, or taken by another program of the machine).
std::unique_ptr<PseudoTerminal> TakeTheNumberOf(const std::string& path,
                                                std::chrono::milliseconds within);

// Milliseconds a call takes.
template <typename Call>
double MillisOf(Call&& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Milliseconds of processor time the calling thread has used so far.
inline double ThreadCpuMillis() {
    timespec spent{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    return static_cast<double>(spent.tv_sec) * 1e3 + static_cast<double>(spent.tv_nsec) / 1e6;
}

// Polls `condition` for up to `within`; true as soon as it holds.
template <typename Condition>
bool Eventually(Condition&& condition,
                std::chrono::milliseconds within = std::chrono::milliseconds(1000)) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        struct timespec pause {
            0, 1'000'000
        };
        nanosleep(&pause, nullptr);
    }
    return condition();
}

}  // namespace kestrum_testing
