// SPDX-License-Identifier: GPL-3.0-or-later
// How soon a number the board prints reaches the screen in "Plotter": a board on a
// pseudo-terminal prints one line ("N" CR) at a steady rate, and for each line the time from
// its write to the first paint of the canvas (offscreen platform) that shows its sample is
// taken. Printed for each rate from 1 to 10,000 lines a second: the median and the longest
// time, each also as a ratio to the line interval, the baseline of the same run (a plot that
// shows a sample only when the next one ends the read gives about 1); the goal is 5 ms at
// every rate.

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "lab/plot_clock.h"
#include "lab/plot_panel.h"
#include "serial/port.h"
#include "serial/qt_event_hook.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kGoalMillis = 5;
// Values the board prints go round 1 to kValueRange, so a sample's value tells its line.
constexpr int kValueRange = 200;

struct Rate {
    double linesPerSecond;
    int lines;  // lines measured at this rate: fewer than a sweep of "Plotter" draws
};
constexpr std::array<Rate, 5> kRates = {{
    {1, 6},
    {10, 30},
    {100, 200},
    {1000, 240},
    {10000, 240},
}};

// The board: prints line after line on the master side of a pseudo-terminal, each when it
// is due, and keeps when each went out.
class PrintingBoard {
  public:
    PrintingBoard() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        grantpt(master_);
        unlockpt(master_);
        std::array<char, 128> name{};
        ptsname_r(master_, name.data(), name.size());
        path_ = name.data();
    }
    ~PrintingBoard() {
        if (thread_.joinable()) thread_.join();
        ::close(master_);
    }
    PrintingBoard(const PrintingBoard&) = delete;
    PrintingBoard& operator=(const PrintingBoard&) = delete;

    const std::string& path() const { return path_; }

    void print(const Rate& rate) {
        written_.assign(static_cast<std::size_t>(rate.lines), Clock::time_point{});
        thread_ = std::thread([this, rate] {
            const auto interval = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / rate.linesPerSecond));
            const Clock::time_point start = Clock::now() + std::chrono::milliseconds(300);
            for (int line = 0; line < rate.lines; ++line) {
                std::this_thread::sleep_until(start + interval * line);
                const std::string text = std::to_string(ValueOf(line)) + "\r";
                written_[static_cast<std::size_t>(line)] = Clock::now();
                if (::write(master_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
                    break;
            }
            done_ = true;
        });
    }
    void wait() {
        thread_.join();
        done_ = false;
    }
    bool done() const { return done_; }
    Clock::time_point writtenAt(int line) const { return written_[static_cast<std::size_t>(line)]; }

    static int ValueOf(int line) { return line % kValueRange + 1; }

  private:
    int master_ = -1;
    std::string path_;
    std::vector<Clock::time_point> written_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// Keeps, for each paint of the canvas, when it came and how many samples the sweep had drawn.
class PaintWatch : public QObject {
  public:
    PaintWatch(QWidget& canvas, const lab::LastCycle& cycle) : cycle_(cycle) {
        canvas.installEventFilter(this);
    }
    struct Paint {
        Clock::time_point at;
        std::size_t samples;
    };
    std::vector<Paint> paints;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            paints.push_back({Clock::now(), cycle_.record().rows.size()});
        return QObject::eventFilter(watched, event);
    }

  private:
    const lab::LastCycle& cycle_;
};

struct Latency {
    double medianMillis = 0;
    double longestMillis = 0;
    int shown = 0;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// For each sample the sweep drew: the time from the write of its line to the first paint
// after it was drawn. The line trace draws the segment that ends at a sample, so the first
// one shows only with the second and is left out.
Latency LatencyOf(const PrintingBoard& board, const lab::LastCycle& cycle,
                  const std::vector<PaintWatch::Paint>& paints, int lines) {
    const auto& rows = cycle.record().rows;
    Latency latency;
    if (rows.empty()) return latency;
    // Lines printed before the sweep's start were discarded with the queue.
    const int first = rows.front().traces[0] - 1;
    std::vector<double> millis;
    std::size_t paint = 0;
    for (std::size_t row = 1; row < rows.size(); ++row) {
        const int line = first + static_cast<int>(row);
        if (line >= lines) break;
        while (paint < paints.size() && paints[paint].samples <= row)
            ++paint;
        if (paint == paints.size()) break;
        millis.push_back(
            std::chrono::duration<double, std::milli>(paints[paint].at - board.writtenAt(line))
                .count());
    }
    latency.medianMillis = Median(millis);
    latency.longestMillis = millis.empty() ? 0 : *std::max_element(millis.begin(), millis.end());
    latency.shown = static_cast<int>(millis.size());
    return latency;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    serial::InstallPortServices(serial::WithQtEvents(serial::InstalledPortServices()));
    std::printf("from the write of a line to the paint that shows it, \"Plotter\" (goal %.0f ms)\n",
                kGoalMillis);
    bool allMet = true;
    for (const Rate& rate : kRates) {
        PrintingBoard board;
        if (serial::PortOpen(board.path() + ":1000000,N,8,1") != 1) {
            std::printf("the pseudo-terminal does not open\n");
            return 1;
        }
        lab::SerialPlotClock clock;
        lab_bench::PlotPanel panel(clock);
        PaintWatch watch(panel.canvas(), panel.lastCycle());
        board.print(rate);
        QTimer stop;
        QObject::connect(&stop, &QTimer::timeout, [&] {
            if (board.done()) panel.stopRequested = true;
        });
        stop.start(50);
        panel.run(lab::PlotMode::Plotter);
        stop.stop();
        board.wait();
        serial::PortClose();
        const Latency latency = LatencyOf(board, panel.lastCycle(), watch.paints, rate.lines);
        const double interval = 1000.0 / rate.linesPerSecond;
        const bool met = latency.longestMillis <= kGoalMillis && latency.shown > 0;
        allMet = allMet && met;
        std::printf(
            "%6.0f lines/s (%8.3f ms apart), %4d shown: median %7.3f ms (%.3f of the interval), "
            "longest %7.3f ms (%.3f of the interval)%s\n",
            rate.linesPerSecond, interval, latency.shown, latency.medianMillis,
            latency.medianMillis / interval, latency.longestMillis,
            latency.longestMillis / interval, met ? "" : "  over the goal");
        std::fflush(stdout);
    }
    std::printf(allMet ? "goal met at every rate\n" : "goal missed\n");
    return 0;
}
