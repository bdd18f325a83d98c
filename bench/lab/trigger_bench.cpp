// SPDX-License-Identifier: GPL-3.0-or-later
// What the trigger costs: the sweep's rate of "AD0" with a sample interval of 0 on the
// virtual board (its sine on AD0) through a pseudo-terminal, drawing included, with the
// trigger off and with a Normal trigger on a rising edge at the sine's middle, sweep for
// sweep in turn so that the drifting load of the machine weighs on both alike. The sweep's
// rate is that of its kept samples, on their own times: from the first to the last for the
// plain sweep, from the trigger point to the last for the triggered one, whose stretch holds
// the burst that draws the samples before the trigger point at once. The samples the
// triggered run asks for while it waits are not drawn and go faster; their rate is printed
// too. The whole run is repeated; the median of the runs' ratios of the sweeps' rates is
// printed last (the goal: at least 0.95, triggering costs under 5 %).

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "board/virtual_board.h"
#include "lab/plot_clock.h"
#include "lab/plot_panel.h"
#include "lab/plot_run.h"
#include "serial/pending_events.h"
#include "serial/port.h"
#include "serial/qt_event_hook.h"
#include "support/runs.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPairs = 21;

// The board on the port for "AD0", counting the samples it is asked for.
class CountingSource : public lab::SampleSource {
  public:
    void setReadTimeout(int c) override { port_.setReadTimeout(c); }
    void discardInput() override { port_.discardInput(); }
    bool inputWaiting() override { return port_.inputWaiting(); }
    lab::Sample take() override {
        ++taken;
        return port_.take();
    }
    long taken = 0;

  private:
    lab::SerialSampleSource port_ = lab::SerialSourceFor(lab::PlotMode::Ad0);
};

constexpr std::size_t kTriggerPoint = 50;  // 10 % of 500

struct Rates {
    double sweep = 0;  // kept samples per second from `from` on
    double asked = 0;  // samples asked per second over the whole run
};

// One run of one sweep; its sweep's rate from kept row `from` on.
Rates RunOnce(lab_bench::PlotPanel& panel, CountingSource& source, std::size_t from) {
    source.taken = 0;
    const auto start = Clock::now();
    panel.run(lab::PlotMode::Ad0, &source);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const auto& rows = panel.lastCycle().record().rows;
    const double span = rows.back().timeMillis - rows[from].timeMillis;
    return {static_cast<double>(rows.size() - 1 - from) * 1000 / span,
            static_cast<double>(source.taken) / seconds};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const serial::ScopedPortServices events(serial::WithQtEvents(serial::InstalledPortServices()));
    board::VirtualBoard board;
    const std::string path = board.start();
    if (path.empty() || serial::PortOpen(path + ":1000000,N,8,1") != 1 ||
        !serial::PortSetTimeouts(1200)) {
        std::fprintf(stderr, "cannot open the virtual board\n");
        return 1;
    }
    lab::SerialPlotClock plainClock;
    lab::SerialPlotClock triggeredClock;
    lab_bench::PlotPanel plain(plainClock);
    lab_bench::PlotPanel triggered(triggeredClock);
    triggered.trigger = {.mode = lab::TriggerMode::Normal,
                         .edge = lab::TriggerEdge::Rising,
                         .level = 127,
                         .pretriggerPercent = 10};
    CountingSource source;
    RunOnce(triggered, source, kTriggerPoint);
    const auto& rows = triggered.lastCycle().record().rows;
    if (rows.size() != 500 || rows[50].traces[0] < 127 || rows[49].traces[0] >= 127) {
        std::fprintf(stderr, "the triggered sweep does not open at its edge\n");
        return 1;
    }
    bench_support::RatesInTurn last;
    std::vector<double> askedPlain;
    std::vector<double> askedTriggered;
    const double ratio = bench_support::MedianOfRuns("triggered / plain sweep rate", [&] {
        askedPlain.clear();
        askedTriggered.clear();
        last = bench_support::MeasureInTurn(
            kPairs,
            [&] {
                const Rates rates = RunOnce(plain, source, 0);
                askedPlain.push_back(rates.asked);
                return rates.sweep;
            },
            [&] {
                const Rates rates = RunOnce(triggered, source, kTriggerPoint);
                askedTriggered.push_back(rates.asked);
                return rates.sweep;
            });
        return bench_support::Median(last.ratios);
    });
    serial::PortClose();
    using bench_support::Median;
    std::printf("\"AD0\" per second, last run, median of %d sweeps of each:\n", kPairs);
    std::printf("                                   sweep's rate   asked (wait included)\n");
    std::printf("  trigger off                          %8.0f        %8.0f\n", Median(last.first),
                Median(askedPlain));
    std::printf("  Normal trigger, rising at 127        %8.0f        %8.0f\n", Median(last.second),
                Median(askedTriggered));
    std::printf("ratio triggered / plain sweep's rate, median of %d runs: %.3f\n",
                bench_support::kRuns, ratio);
    return 0;
}
