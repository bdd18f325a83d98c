// SPDX-License-Identifier: GPL-3.0-or-later
// What recording costs a sweep: samples per second of "AD0" with a sample interval of 0
// against a board on a pseudo-terminal that answers each "E" at once, drawing included, on
// two lab panels that take turns sweep for sweep: one plain, one whose every sweep goes into
// a recording (recording::Recording: each row made the moment its sample is taken, written by the
// recorder's own thread into a file in the temporary folder). The ratio of the recording panel's
// rate to the plain one's is the figure; the whole run is repeated and the median of the runs'
// ratios is printed last (the goal is at least 0.97). The rows written and dropped are
// printed too: none may be dropped.

#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "lab/plot_clock.h"
#include "lab/plot_panel.h"
#include "recording/recording.h"
#include "serial/port.h"
#include "serial/qt_event_hook.h"
#include "serial/raw_exchange.h"
#include "support/runs.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPairs = 101;
constexpr int kSweepSamples = 500;

double SamplesPerSecond(lab_bench::PlotPanel& panel) {
    const auto start = Clock::now();
    panel.run(lab::PlotMode::Ad0);
    return kSweepSamples / std::chrono::duration<double>(Clock::now() - start).count();
}

// One run: a fresh recording, the two panels in turn; gives the median of the pairs' ratios.
double RatioOfOneRun(lab_bench::PlotPanel& plain, lab_bench::PlotPanel& recorded,
                     lab::PlotClock& clock, const std::string& path) {
    recording::Recording recording(path, clock.now());
    recorded.afterSample = [&] {
        recording.addSample(recorded.lastCycle().record(), recorded.lastCycle().firstTimeMillis());
    };
    const bench_support::RatesInTurn rates = bench_support::MeasureInTurn(
        kPairs, [&plain] { return SamplesPerSecond(plain); },
        [&recorded] { return SamplesPerSecond(recorded); });
    recorded.afterSample = nullptr;
    recording.stop();
    const ::recording::RecordingStatus status = recording.status();
    std::printf(
        "  \"AD0\" samples per second, plain %8.0f, recording %8.0f; rows written %lld "
        "(%lld bytes), dropped %lld%s\n",
        bench_support::Median(rates.first), bench_support::Median(rates.second), status.rowsWritten,
        status.bytesWritten, status.rowsDropped,
        status.failure ? (", " + status.failure->text()).c_str() : "");
    if (status.rowsWritten != static_cast<long long>(kPairs) * kSweepSamples ||
        status.rowsDropped != 0) {
        std::fprintf(stderr, "the recording does not hold every sample\n");
        std::exit(1);
    }
    return bench_support::Median(rates.ratios);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    serial::InstallPortServices(serial::WithQtEvents(serial::InstalledPortServices()));
    serial_bench::AnsweringPeer peer;
    if (serial::PortOpen(peer.path() + ":1000000,N,8,1") != 1) {
        std::fprintf(stderr, "cannot open the pseudo-terminal\n");
        return 1;
    }
    lab::SerialPlotClock clock;
    lab_bench::PlotPanel plain(clock);
    lab_bench::PlotPanel recorded(clock);
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("kestrum-recording-bench-" + std::to_string(::getpid()) + ".csv"))
                                 .string();
    const double ratio = bench_support::MedianOfRuns(
        "recording / plain", [&] { return RatioOfOneRun(plain, recorded, clock, path); });
    serial::PortClose();
    std::filesystem::remove(path);
    std::printf("ratio recording / plain, median of %d runs: %.3f (goal at least 0.97)\n",
                bench_support::kRuns, ratio);
    return ratio >= 0.97 ? 0 : 1;
}
