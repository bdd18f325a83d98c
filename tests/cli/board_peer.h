// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A board at the far end of a pseudo-terminal, on a thread of its own: it records every
// byte that arrives with its arrival time, answers request letters ("E" -> "200" CR), can
// count aloud as a running program prints ("7" CR LF every few milliseconds), send garbage,
// and hang up. The port under test opens path(); the slave is left in the kernel's default
// mode, so a port that forgets raw mode garbles the bytes.

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace cli_test {

using Clock = std::chrono::steady_clock;

struct Arrival {
    char byte;
    Clock::time_point at;
};

class BoardPeer {
  public:
    BoardPeer();
    ~BoardPeer();
    BoardPeer(const BoardPeer&) = delete;
    BoardPeer& operator=(const BoardPeer&) = delete;

    const std::string& path() const { return path_; }

    void answer(char request, std::string reply);
    // Prints the next number, CR and LF every `interval` (0: stops counting).
    void countEvery(std::chrono::milliseconds interval);
    void send(std::string_view bytes);
    // Reads nothing for `pause` from now, as a board busy with something else.
    void stopReadingFor(std::chrono::milliseconds pause);

    std::string received() const;
    std::vector<Arrival> arrivals() const;
    // True once at least `count` bytes arrived; false after `within`.
    bool waitForBytes(std::size_t count, std::chrono::milliseconds within) const;
    // True once nothing arrived for `quiet`; false when bytes still come after `within`.
    bool waitForQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds within) const;
    int lastCounted() const { return counted_; }

    // The board goes away: its end closes, and to the port the device has vanished.
    void hangUp();

  private:
    void serve();
    void takeBytes();
    void countAloud();

    int master_ = -1;
    int slaveHold_ = -1;  // keeps the master readable while the port is closed
    std::string path_;
    mutable std::mutex mutex_;
    std::vector<Arrival> arrivals_;
    std::map<char, std::string> answers_;
    std::chrono::milliseconds countInterval_{0};
    Clock::time_point nextCount_{};
    Clock::time_point deafUntil_{};
    std::atomic<int> counted_{-1};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Points the symbolic link `link` at `target` in one step, as udev moves a by-id link.
void PointLinkAt(const std::string& link, const std::string& target);

// Milliseconds between two arrivals.
double MillisBetween(Clock::time_point from, Clock::time_point to);

}  // namespace cli_test
