// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's end of a pseudo-terminal: the port under test opens the slave by its path,
// the peer holds the master, records every byte that arrives with its arrival time, and
// can send bytes as the board would. The slave is left in the kernel's default mode, so a
// port that forgets raw mode garbles the bytes.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace device_test {

using Clock = std::chrono::steady_clock;

struct Arrival {
    char byte;
    Clock::time_point at;
};

class PtyPeer {
  public:
    PtyPeer();
    ~PtyPeer();
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    const std::string& slavePath() const { return slavePath_; }
    // The text the port is opened with.
    std::string portSettings() const { return slavePath_ + ":1000000,N,8,1"; }

    // Everything received so far, and with arrival times.
    std::string received() const;
    std::vector<Arrival> arrivals() const;
    // Waits until at least `count` bytes have arrived; false after `timeout`.
    bool waitForBytes(std::size_t count,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(2000)) const;
    void forget();

    // Sends bytes to the port, as the board prints them.
    void send(std::string_view bytes);

    // The board goes away once `count` bytes have arrived: the peer closes its end, and to
    // the port the device has vanished. closedAt() tells when (the epoch until then).
    void closeAfter(std::size_t count);
    Clock::time_point closedAt() const;

  private:
    void record();

    int master_ = -1;
    int slaveHold_ = -1;  // keeps the master from hanging up while the port is closed
    std::string slavePath_;
    mutable std::mutex mutex_;
    std::vector<Arrival> arrivals_;
    std::atomic<bool> stop_{false};
    std::size_t closeAfter_ = 0;  // 0: never
    bool closed_ = false;
    Clock::time_point closedAt_{};
    std::thread reader_;
};

// Splits the received bytes into CR-ended pieces, each with the arrival time of its last byte.
struct Piece {
    std::string text;
    Clock::time_point at;
};
std::vector<Piece> CrPieces(const std::vector<Arrival>& arrivals);

double MillisBetween(Clock::time_point from, Clock::time_point to);

}  // namespace device_test
