// SPDX-License-Identifier: GPL-3.0-or-later
// What a running plot costs the processor, and whether its sample schedule holds.
//
// 1. "AD0" at 4 ms a sample (s/div "0,2") against the virtual board, a few sweeps: the
//    processor time of the window's thread (the board's own thread apart) as a share of
//    the sweeps' wall time, goal under 10 % of a core; and the schedule, the time from
//    sample 0 to sample 499 against 499 x 4 ms, goal within 2 %.
// 2. "Plotter" waiting for a board that prints nothing (the virtual board, silent) until a
//    stop request after 3 s: goal under 2 % of a core.
// Each runs also with waits that spin in the event loop, as the plot waited before, as the
// baseline of the same run; the figures are printed side by side with their ratio.

#include <time.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "board/virtual_board.h"
#include "lab/plot_clock.h"
#include "lab/plot_panel.h"
#include "serial/port.h"
#include "serial/qt_event_hook.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSweeps = 3;
constexpr double kSampleMillis = 4;  // s/div "0,2"
constexpr int kSamples = 500;
constexpr int kSilentMillis = 3000;
constexpr double kSweepCpuGoal = 0.10;
constexpr double kSilentCpuGoal = 0.02;
constexpr double kScheduleGoal = 0.02;

// The waits as they were: every wait a loop of turns of the event loop.
class SpinningPlotClock : public lab::SerialPlotClock {
  public:
    void sleepInEvents(double) override { letEventsRun(); }
    void busyWait(double ms) override {
        const double end = now() + ms;
        while (now() < end)
            letEventsRun();
    }
};

double ThreadCpuSeconds() {
    timespec spent{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
}

struct Share {
    double cpu = 0;            // processor time of this thread per wall time
    double scheduleError = 0;  // |sweep length / planned length - 1|, worst sweep
    double lateness = 0;       // mean lateness of a sample against its due time, in intervals
};

template <typename Work>
double CpuShareOf(Work work) {
    const double cpuBefore = ThreadCpuSeconds();
    const auto start = Clock::now();
    work();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return (ThreadCpuSeconds() - cpuBefore) / wall;
}

Share Ad0Sweeps(lab::PlotClock& clock) {
    lab_bench::PlotPanel panel(clock);
    panel.sampleTime = "0,2";
    Share share;
    share.cpu = CpuShareOf([&] {
        for (int sweep = 0; sweep < kSweeps; ++sweep) {
            panel.run(lab::PlotMode::Ad0);
            const auto& rows = panel.lastCycle().record().rows;
            const double planned = (kSamples - 1) * kSampleMillis;
            const double error = std::abs(rows.back().timeMillis / planned - 1);
            if (static_cast<int>(rows.size()) != kSamples) share.scheduleError = 1;
            share.scheduleError = std::max(share.scheduleError, error);
            double late = 0;
            for (const lab::SampleRow& row : rows)
                late += row.timeMillis - row.index * kSampleMillis;
            share.lateness += late / static_cast<double>(rows.size()) / kSampleMillis / kSweeps;
        }
    });
    return share;
}

double PlotterOnASilentBoard(lab::PlotClock& clock) {
    lab_bench::PlotPanel panel(clock);
    return CpuShareOf([&] {
        QTimer::singleShot(kSilentMillis, [&] { panel.stopRequested = true; });
        panel.run(lab::PlotMode::Plotter);
    });
}

bool OpenBoard(board::VirtualBoard& board) {
    const std::string path = board.start();
    return !path.empty() && serial::PortOpen(path + ":1000000,N,8,1") == 1 &&
           serial::PortSetTimeouts(1200);
}

void PrintLine(const char* what, double now, double before, double goal) {
    std::printf("  %-42s %6.2f %%   waits that spin %6.2f %%   ratio %.3f   goal < %.0f %%  %s\n",
                what, now * 100, before * 100, now / before, goal * 100,
                now < goal ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    serial::InstallPortServices(serial::WithQtEvents(serial::InstalledPortServices()));
    lab::SerialPlotClock sleeping;
    SpinningPlotClock spinning;

    board::VirtualBoard board;
    if (!OpenBoard(board)) {
        std::fprintf(stderr, "cannot open the virtual board\n");
        return 1;
    }
    const Share spun = Ad0Sweeps(spinning);
    const Share slept = Ad0Sweeps(sleeping);

    board::BoardOptions silence;
    silence.silent = true;
    board::VirtualBoard silentBoard(silence);
    if (!OpenBoard(silentBoard)) {
        std::fprintf(stderr, "cannot open the silent virtual board\n");
        return 1;
    }
    const double silentSpun = PlotterOnASilentBoard(spinning);
    const double silentSlept = PlotterOnASilentBoard(sleeping);
    serial::PortClose();

    std::printf("share of a core taken by the window's thread:\n");
    PrintLine("\"AD0\", 4 ms a sample, virtual board", slept.cpu, spun.cpu, kSweepCpuGoal);
    PrintLine("\"Plotter\" waiting for a silent board", silentSlept, silentSpun, kSilentCpuGoal);
    std::printf(
        "schedule of \"AD0\": sample 499 off its planned time by at most %.3f %% "
        "(waits that spin %.3f %%), goal < %.0f %%  %s\n",
        slept.scheduleError * 100, spun.scheduleError * 100, kScheduleGoal * 100,
        slept.scheduleError < kScheduleGoal ? "met" : "MISSED");
    std::printf("  a sample's mean lateness: %.3f %% of the interval (waits that spin %.3f %%)\n",
                slept.lateness * 100, spun.lateness * 100);
    return 0;
}
