// SPDX-License-Identifier: GPL-3.0-or-later
// The plot's own cost, in two parts.
//
// 1. Samples per second of "AD0" with a sample interval of 0 against a board on a
//    pseudo-terminal that answers each "E" at once, drawing included (the plot canvas shown
//    in a window, the application's event hook installed), side by side with the raw termios
//    request/answer loop of the serial benchmark on a board of its own. The two take turns
//    in short slices, so the drifting load of the machine weighs on both alike. The whole
//    run is repeated; the median of the runs' ratios is printed last (the goal is at least
//    0.85). After that a second
//    panel runs the same sweep with the measurement strip and a cursor shown over its plot:
//    the ratio of its rate to the plain panel's is printed too (the goal is at least 0.97).
// 2. The cost of one drawn segment after 10 and after 10,000 plot cycles, on samples that
//    come from memory: nothing the plot keeps may grow from cycle to cycle.

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "lab/plot_clock.h"
#include "lab/plot_panel.h"
#include "lab/plot_run.h"
#include "serial/pending_events.h"
#include "serial/port.h"
#include "serial/qt_event_hook.h"
#include "serial/raw_exchange.h"
#include "serial/read_number.h"
#include "support/runs.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSlices = 21;
constexpr int kSweepSamples = 500;  // one "AD0" sweep
constexpr int kFewCycles = 10;
constexpr int kManyCycles = 10000;
constexpr int kSegmentRounds = 21;
constexpr int kViewPairs = 201;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

using bench_support::Median;

// A lab panel running "AD0" with the application's plot clock.
class Panel {
  public:
    void run(lab::SampleSource* source) { panel_.run(lab::PlotMode::Ad0, source); }
    void showStripAndCursor() { panel_.showStripAndCursor(400); }
    bool showsStripAndCursor() const {
        return panel_.viewer().measurementsShown() && panel_.viewer().cursors().any();
    }

  private:
    lab::SerialPlotClock clock_;
    lab_bench::PlotPanel panel_{clock_};
};

// Samples from memory: a sine over the sweep, at once.
class MemorySource : public lab::SampleSource {
  public:
    void setReadTimeout(int) override {}
    void discardInput() override {}
    bool inputWaiting() override { return true; }
    lab::Sample take() override {
        lab::Sample sample;
        sample.values[0] = static_cast<int>(127 + 127 * std::sin(next_++ * 0.05));
        return sample;
    }

  private:
    int next_ = 0;
};

// Samples per second of one "AD0" sweep on the port, everything included.
double PlotSamplesPerSecond(Panel& panel) {
    const auto start = Clock::now();
    panel.run(nullptr);
    return kSweepSamples / SecondsSince(start);
}

// Exchanges per second of the raw loop over as many exchanges as a sweep has samples.
double RawExchangesPerSecond(int line) {
    const auto start = Clock::now();
    for (int i = 0; i < kSweepSamples; ++i) {
        if (serial_bench::RawExchange(line) != serial_bench::kAnswer) {
            std::fprintf(stderr, "wrong answer on the raw line\n");
            std::exit(1);
        }
    }
    return kSweepSamples / SecondsSince(start);
}

// Exchanges per second of the port service alone ("E" written, ReadNumber), the plot's
// ceiling: what the plot adds shows as the step from this one to the plot's rate.
double PortExchangesPerSecond() {
    const auto start = Clock::now();
    for (int i = 0; i < kSweepSamples; ++i) {
        serial::PortWriteText("E");
        if (serial::ReadNumber() != serial_bench::kAnswer) {
            std::fprintf(stderr, "wrong answer on the port\n");
            std::exit(1);
        }
    }
    return kSweepSamples / SecondsSince(start);
}

// Nanoseconds per drawn segment of one cycle from memory.
double NanosPerSegment(Panel& panel, MemorySource& source) {
    const auto start = Clock::now();
    panel.run(&source);
    return SecondsSince(start) * 1e9 / (kSweepSamples - 1);
}

// One run: the raw loop, the port alone and the plot take turns, a sweep each. Prints the
// run's rates and gives its ratio of the plot to the raw loop.
double RatioOfOneRun(Panel& panel, int rawLine) {
    std::vector<double> rawRates;
    std::vector<double> portRates;
    std::vector<double> plotRates;
    std::vector<double> ratios;
    for (int slice = 0; slice < kSlices; ++slice) {
        double raw = 0;
        double plot = 0;
        if (slice % 2 == 0) {
            raw = RawExchangesPerSecond(rawLine);
            portRates.push_back(PortExchangesPerSecond());
            plot = PlotSamplesPerSecond(panel);
        } else {
            plot = PlotSamplesPerSecond(panel);
            portRates.push_back(PortExchangesPerSecond());
            raw = RawExchangesPerSecond(rawLine);
        }
        rawRates.push_back(raw);
        plotRates.push_back(plot);
        ratios.push_back(plot / raw);
    }
    std::printf("samples per second, median of %d sweeps of %d samples each:\n", kSlices,
                kSweepSamples);
    std::printf("  raw termios loop                          %8.0f\n", Median(rawRates));
    std::printf("  PortWriteText + ReadNumber, event hook    %8.0f\n", Median(portRates));
    std::printf("  \"AD0\" plot run, interval 0, drawn         %8.0f\n", Median(plotRates));
    return Median(ratios);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    serial::InstallPortServices(serial::WithQtEvents(serial::InstalledPortServices()));

    serial_bench::AnsweringPeer rawPeer;
    serial_bench::AnsweringPeer portPeer;
    const int rawLine = serial_bench::OpenRawLine(rawPeer.path());
    if (rawLine < 0 || serial::PortOpen(portPeer.path() + ":1000000,N,8,1") != 1) {
        std::fprintf(stderr, "cannot open the pseudo-terminals\n");
        return 1;
    }
    Panel panel;
    Panel viewed;
    PlotSamplesPerSecond(viewed);  // samples to place the cursor on
    viewed.showStripAndCursor();
    if (!viewed.showsStripAndCursor()) {
        std::fprintf(stderr, "no strip or no cursor shown\n");
        return 1;
    }
    const double ratio = bench_support::MedianOfRuns(
        "plot / raw loop", [&panel, rawLine] { return RatioOfOneRun(panel, rawLine); });
    // The plain panel and the one with the strip and a cursor, sweep for sweep in turn.
    const bench_support::RatesInTurn viewRates = bench_support::MeasureInTurn(
        kViewPairs, [&panel] { return PlotSamplesPerSecond(panel); },
        [&viewed] { return PlotSamplesPerSecond(viewed); });
    serial::PortClose();
    ::close(rawLine);

    // Segments: a panel that has drawn 10 cycles against one that has drawn 10,000, both
    // going on with one cycle each per round.
    MemorySource source;
    Panel young;
    Panel worn;
    for (int cycle = 0; cycle < kFewCycles; ++cycle)
        young.run(&source);
    for (int cycle = 0; cycle < kManyCycles; ++cycle)
        worn.run(&source);
    std::vector<double> fewNanos;
    std::vector<double> manyNanos;
    for (int round = 0; round < kSegmentRounds; ++round) {
        fewNanos.push_back(NanosPerSegment(young, source));
        manyNanos.push_back(NanosPerSegment(worn, source));
    }
    serial::InstallPortServices({});

    std::printf("one drawn segment, median of %d cycles of %d samples from memory:\n",
                kSegmentRounds, kSweepSamples);
    std::printf("  after %5d cycles  %8.0f ns\n", kFewCycles, Median(fewNanos));
    std::printf("  after %5d cycles  %8.0f ns  (ratio %.3f)\n", kManyCycles, Median(manyNanos),
                Median(manyNanos) / Median(fewNanos));
    std::printf("\"AD0\" samples per second, median of %d sweeps of each in turn:\n", kViewPairs);
    std::printf("  plain plot                                %8.0f\n", Median(viewRates.first));
    std::printf("  with the strip and a cursor shown         %8.0f\n", Median(viewRates.second));
    std::fflush(stdout);
    std::printf("ratio strip and cursor / plain plot: %.3f\n", Median(viewRates.ratios));
    std::printf("ratio plot / raw loop, median of %d runs: %.3f\n", bench_support::kRuns, ratio);
    return 0;
}
