// SPDX-License-Identifier: GPL-3.0-or-later
// What a front panel's snapshots cost the virtual board. Two figures:
// - the time the board's thread spends taking one snapshot (BoardCore::takeSnapshot plus
//   BoardControl::publish), as a share of a core at 30 snapshots a second;
// - the bytes a second a full-speed print loop sends over the line with a reader of
//   snapshots at 30 a second (and, as a stress, at 1000 a second), against the same loop
//   with no reader, in alternating turns of the same run. The ratio to the target is last.

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "board/board_control.h"
#include "board/board_core.h"
#include "board/opcodes.h"
#include "board/program_store.h"
#include "board/virtual_board.h"
#include "support/print_loop.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr double kWatchedRatioTarget = 0.99;  // of the rate with nobody watching
constexpr double kCpuShareTarget = 0.01;      // of a core, at 30 snapshots a second
constexpr int kTurns = 4;
constexpr auto kTurn = 1000ms;

double SnapshotSeconds() {
    board::MemoryProgramStore store;
    board::BoardCore core(store);
    board::BoardControl control;
    board::BoardSnapshot snapshot;
    const int n = 20'000;
    auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
        core.takeSnapshot(i, snapshot);
        control.publish(snapshot, 0);
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / n;
}

// Bytes and seconds of the turns of one kind, by the board's own count of 5-byte prints.
struct Sent {
    double bytes = 0;
    double seconds = 0;
    double rate() const { return bytes / seconds; }
    void turn(board::BoardControl& control) {
        board::BoardSnapshot first = control.fresh(1s);
        std::this_thread::sleep_for(kTurn);
        board::BoardSnapshot last = control.fresh(1s);
        seconds += static_cast<double>(last.time - first.time) / 1e6;
        bytes += static_cast<double>(last.printedTotal - first.printedTotal) * 5;
    }
};

}  // namespace

int main() {
    double each = SnapshotSeconds();
    std::printf("one snapshot on the board's thread: %.2f us\n", each * 1e6);

    board::VirtualBoard virtualBoard;
    const int fd = bench_support::StartPrintLoop(virtualBoard);
    if (fd < 0) return 1;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        std::vector<char> buffer(65536);
        while (!done)
            if (::read(fd, buffer.data(), buffer.size()) <= 0) break;
    });
    std::atomic<int> interval{0};  // ms between snapshots; 0: nobody watches
    std::thread panel([&] {
        while (!done) {
            int ms = interval;
            if (ms > 0) virtualBoard.control().latest();
            std::this_thread::sleep_for(std::chrono::milliseconds(ms > 0 ? ms : 5));
        }
    });
    Sent sentAlone, sentAt30, sentAt1000;
    for (int turn = 0; turn < kTurns; ++turn) {
        interval = 0;
        sentAlone.turn(virtualBoard.control());
        interval = 33;
        sentAt30.turn(virtualBoard.control());
        interval = 1;
        sentAt1000.turn(virtualBoard.control());
    }
    double alone = sentAlone.rate(), at30 = sentAt30.rate(), at1000 = sentAt1000.rate();
    done = true;
    virtualBoard.stop();  // the reader sees the line close
    panel.join();
    reader.join();
    ::close(fd);

    std::printf("print loop, nobody watching:        %.0f bytes/s\n", alone);
    std::printf("print loop, 30 snapshots a second:  %.0f bytes/s\n", at30);
    std::printf("print loop, 1000 snapshots a second: %.0f bytes/s\n", at1000);
    double share = each * 30;
    std::printf("snapshot cost at 30/s: %.7f of a core, ratio to target %.5f (<= 1 passes)\n",
                share, share / kCpuShareTarget);
    std::printf("rate watched at 30/s / alone: %.4f, ratio to target %.3f (>= 1 passes)\n",
                at30 / alone, at30 / alone / kWatchedRatioTarget);
    return 0;
}
