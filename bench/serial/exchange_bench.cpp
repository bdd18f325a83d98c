// SPDX-License-Identifier: GPL-3.0-or-later
// Request/answer exchanges per second over a pseudo-terminal: "E" answered at once with
// "123" CR by a peer thread. The port service with ReadNumber and the application's event
// hook (a QApplication alive) runs side by side with a minimal raw termios loop doing the
// same exchange. The whole run is repeated; the median of the runs' ratios is printed last.

#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "serial/pending_events.h"
#include "serial/port.h"
#include "serial/qt_event_hook.h"
#include "serial/raw_exchange.h"
#include "serial/read_number.h"
#include "support/runs.h"

namespace {

using bench_support::Median;
using serial_bench::AnsweringPeer;
using serial_bench::kAnswer;
using serial_bench::OpenRawLine;
using serial_bench::RawExchange;
constexpr auto kSliceLength = std::chrono::milliseconds(25);
constexpr int kSlices = 41;

// Runs `exchange` for one slice and gives exchanges per second.
double ExchangesPerSecond(const std::function<int()>& exchange) {
    return bench_support::ExchangesPerSecond(kSliceLength, [&] { return exchange() == kAnswer; });
}

int PortExchange() {
    serial::PortWriteText("E");
    return serial::ReadNumber();
}

// One run: the loops take turns in short slices, so that the load of the machine, which
// drifts, weighs on all alike. Prints the run's figures and gives its ratio of the hooked
// port to the raw loop.
double RatioOfOneRun(int rawLine, std::chrono::microseconds gap) {
    const auto raw = [rawLine] {
        return ExchangesPerSecond([rawLine] { return RawExchange(rawLine); });
    };
    const auto hooked = [gap] {
        serial::InstallPortServices(serial::WithQtEvents({}, gap));
        return ExchangesPerSecond(PortExchange);
    };
    const auto bare = [] {
        serial::InstallPortServices({});
        return ExchangesPerSecond(PortExchange);
    };
    const auto naive = [] {
        serial::PortServices services;
        services.processPendingEvents = [] { QCoreApplication::processEvents(); };
        serial::InstallPortServices(std::move(services));
        return ExchangesPerSecond(PortExchange);
    };
    std::vector<double> rawRates;
    std::vector<double> hookedRates;
    std::vector<double> naiveRates;
    std::vector<double> bareRates;
    std::vector<double> bareRatios;
    std::vector<double> hookedRatios;
    std::vector<double> naiveRatios;
    for (int slice = 0; slice < kSlices; ++slice) {
        double r = 0;
        double h = 0;
        double n = 0;
        double b = 0;
        if (slice % 2 == 0) {
            r = raw();
            h = hooked();
            b = bare();
            n = naive();
        } else {
            n = naive();
            b = bare();
            h = hooked();
            r = raw();
        }
        bareRates.push_back(b);
        bareRatios.push_back(b / r);
        rawRates.push_back(r);
        hookedRates.push_back(h);
        naiveRates.push_back(n);
        hookedRatios.push_back(h / r);
        naiveRatios.push_back(n / r);
    }
    serial::InstallPortServices({});
    std::printf("exchanges per second, median of %d slices of %lld ms each:\n", kSlices,
                static_cast<long long>(kSliceLength.count()));
    std::printf("  raw termios loop                             %8.0f\n", Median(rawRates));
    std::printf(
        "  PortWriteText + ReadNumber, Qt event hook    %8.0f  (events at most every %lld "
        "us)\n",
        Median(hookedRates), static_cast<long long>(gap.count()));
    std::printf("  PortWriteText + ReadNumber, no event hook    %8.0f  (ratio %.3f)\n",
                Median(bareRates), Median(bareRatios));
    std::printf("  PortWriteText + ReadNumber, events per byte  %8.0f  (ratio %.3f)\n",
                Median(naiveRates), Median(naiveRatios));
    return Median(hookedRatios);
}

}  // namespace

// Usage: serial_exchange_bench [event gap in microseconds]
int main(int argc, char** argv) {
    const std::chrono::microseconds gap =
        argc > 1 ? std::chrono::microseconds(std::atol(argv[1])) : serial::kDefaultEventGap;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // Both lines stay open through all runs.
    AnsweringPeer rawPeer;
    AnsweringPeer portPeer;
    const int rawLine = OpenRawLine(rawPeer.path());
    if (rawLine < 0 || serial::PortOpen(portPeer.path() + ":1000000,N,8,1") != 1) {
        std::fprintf(stderr, "cannot open the pseudo-terminals\n");
        return 1;
    }
    const double ratio = bench_support::MedianOfRuns(
        "port with event hook / raw loop", [rawLine, gap] { return RatioOfOneRun(rawLine, gap); });
    serial::PortClose();
    ::close(rawLine);

    std::printf("ratio port with event hook / raw loop, median of %d runs: %.3f\n",
                bench_support::kRuns, ratio);
    return 0;
}
