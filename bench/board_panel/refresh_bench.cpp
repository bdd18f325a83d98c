// SPDX-License-Identifier: GPL-3.0-or-later
// What the front panel's refresh costs while the board prints at full speed: the CPU time of
// the GUI thread (where the panel's timer takes snapshots and repaints) over turns with the
// panel shown, against turns with it hidden (a hidden panel asks for nothing), in the same
// run; and the bytes a second the print loop sends in both. The ratio to the target is last.
//
// It runs on Qt's offscreen platform unless a display is named (QT_QPA_PLATFORM=xcb under
// Xvfb measures painting to an X server).

#include <fcntl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "board/board_control.h"
#include "board/opcodes.h"
#include "board/virtual_board.h"
#include "board_panel/board_panel_window.h"
#include "support/print_loop.h"

namespace {

using namespace std::chrono_literals;

constexpr double kCpuShareTarget = 0.05;  // of a core, for the panel's refresh
constexpr int kTurns = 4;
constexpr int kTurnMillis = 2000;

double ThreadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double WallSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The GUI thread's CPU time and the board's bytes over the turns of one kind.
struct Turns {
    double cpu = 0;
    double wall = 0;
    double bytes = 0;
    double boardSeconds = 0;

    double cpuShare() const { return cpu / wall; }
    double rate() const { return bytes / boardSeconds; }

    void run(board::BoardControl& control) {
        const board::BoardSnapshot first = control.fresh(1s);
        const double cpuStart = ThreadCpuSeconds();
        const double wallStart = WallSeconds();
        QEventLoop loop;
        QTimer::singleShot(kTurnMillis, &loop, &QEventLoop::quit);
        loop.exec();  // the panel's timer refreshes meanwhile, when it is shown
        cpu += ThreadCpuSeconds() - cpuStart;
        wall += WallSeconds() - wallStart;
        const board::BoardSnapshot last = control.fresh(1s);
        boardSeconds += static_cast<double>(last.time - first.time) / 1e6;
        bytes += static_cast<double>(last.printedTotal - first.printedTotal) * 5;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);

    board::VirtualBoard virtualBoard;
    const int fd = bench_support::StartPrintLoop(virtualBoard);
    if (fd < 0) return 1;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        std::vector<char> buffer(65536);
        while (!done)
            if (::read(fd, buffer.data(), buffer.size()) <= 0) break;
    });

    board_panel::BoardPanelWindow panel(virtualBoard.control());
    Turns hidden, shown;
    for (int turn = 0; turn < kTurns; ++turn) {
        panel.hide();
        hidden.run(virtualBoard.control());
        panel.show();
        shown.run(virtualBoard.control());
    }
    done = true;
    virtualBoard.stop();  // the reader sees the line close
    reader.join();
    ::close(fd);

    const double cost = shown.cpuShare() - hidden.cpuShare();
    std::printf("print loop, panel hidden: %.0f bytes/s\n", hidden.rate());
    std::printf("print loop, panel shown:  %.0f bytes/s (%.4f of 100,000)\n", shown.rate(),
                shown.rate() / 100'000);
    std::printf("GUI thread, panel hidden: %.5f of a core\n", hidden.cpuShare());
    std::printf("GUI thread, panel shown:  %.5f of a core\n", shown.cpuShare());
    std::printf("panel refresh: %.5f of a core, ratio to target %.3f (<= 1 passes)\n", cost,
                cost / kCpuShareTarget);
    return 0;
}
