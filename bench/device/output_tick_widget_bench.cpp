// SPDX-License-Identifier: GPL-3.0-or-later
// What one Timer1 tick costs through the real output line Edit8 (ui::OutputLineEdit): four
// bytes polled and read, one append, then the turn of the event loop that redraws the widget.
// After 1 KB of board output (the baseline) and after 1 MB; the limit is 1.5 times.

#include <QApplication>
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ui/output_line_edit.h"
#include "device/endless_board.h"
#include "device/link_state.h"
#include "device/output_terminal.h"
#include "device/tick_rounds.h"

namespace {

using Clock = std::chrono::steady_clock;

void Feed(ui::OutputLineEdit& line, std::size_t bytes) {
    device::LinkState state;
    for (std::size_t fed = 0; fed < bytes; fed += device::kBytesPerTick) {
        device::OutputTick(state, line);
    }
    QCoreApplication::processEvents();
}

double NanosForTicks(ui::OutputLineEdit& line, int ticks) {
    device::LinkState state;
    const Clock::time_point start = Clock::now();
    for (int tick = 0; tick < ticks; ++tick) {
        device::OutputTick(state, line);
        QCoreApplication::processEvents();  // the event loop's turn between two ticks
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    device_bench::OpenEndlessBoard();

    ui::OutputLineEdit small;
    ui::OutputLineEdit large;
    for (ui::OutputLineEdit* line : {&small, &large}) {
        line->resize(762, 28);
        line->show();
    }
    Feed(small, 1000);
    Feed(large, 1000000);
    device_bench::MeasureTicks(small, large, 64, 10, 1, NanosForTicks);  // warm-up
    const auto [afterKilobyte, afterMegabyte] =
        device_bench::MeasureTicks(small, large, 64, 100, 5, NanosForTicks);
    const double ratio = afterMegabyte / afterKilobyte;
    std::printf("Edit8 widget, tick after 1 KB:  %10.1f ns (baseline)\n", afterKilobyte);
    std::printf("Edit8 widget, tick after 1 MB:  %10.1f ns  ratio %.2f (limit 1.50)\n",
                afterMegabyte, ratio);
    return ratio <= 1.5 ? 0 : 1;
}
