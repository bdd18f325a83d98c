// SPDX-License-Identifier: GPL-3.0-or-later
// What one Timer1 tick costs (four bytes polled, read and appended to the output line) after
// 1 KB and after 1 MB of board output. The 1 KB tick is the baseline; with the bounded output
// text the 1 MB tick must stay within 1.5 times of it. For comparison, the same ticks on a
// line that keeps everything and rewrites its whole text for every byte.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "device/endless_board.h"
#include "device/link_state.h"
#include "device/output_terminal.h"
#include "device/output_text.h"
#include "device/tick_rounds.h"

namespace {

using device_bench::TickCosts;

using Clock = std::chrono::steady_clock;

// The whole text read and written back for every byte, and never trimmed.
class RewritingLine : public device::OutputLine {
  public:
    std::string text() const override { return text_; }
    void setText(std::string_view bytes) override { text_ = std::string(bytes); }
    void append(std::string_view bytes) override {
        for (char byte : bytes)
            setText(text() + byte);
    }
    void setReason(const messages::Message&) override {}  // nothing in the ticks measured sets one

  private:
    std::string text_;
};

void Feed(device::OutputLine& line, std::size_t bytes) {
    device::LinkState state;
    for (std::size_t fed = 0; fed < bytes; fed += device::kBytesPerTick) {
        device::OutputTick(state, line);
    }
}

double NanosForTicks(device::OutputLine& line, int ticks) {
    device::LinkState state;
    const Clock::time_point start = Clock::now();
    for (int tick = 0; tick < ticks; ++tick)
        device::OutputTick(state, line);
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

TickCosts MeasureTicks(device::OutputLine& small, device::OutputLine& large, int ticksPerRound,
                       int rounds, int passes = 5) {
    return device_bench::MeasureTicks(small, large, ticksPerRound, rounds, passes, NanosForTicks);
}

}  // namespace

int main() {
    device_bench::OpenEndlessBoard();

    // 64 ticks add 256 bytes: the "1 KB" line stays near 1 KB while it is measured.
    constexpr int kTicksPerRound = 64;
    device::PlainOutputLine small;
    device::PlainOutputLine large;
    Feed(small, 1000);
    Feed(large, 1000000);
    MeasureTicks(small, large, kTicksPerRound, 100, 1);  // warm-up
    const TickCosts bounded = MeasureTicks(small, large, kTicksPerRound, 1000);
    const double ratio = bounded.afterMegabyte / bounded.afterKilobyte;
    std::printf("bounded output line, tick after 1 KB:  %10.1f ns (baseline)\n",
                bounded.afterKilobyte);
    std::printf("bounded output line, tick after 1 MB:  %10.1f ns  ratio %.2f (limit 1.50)\n",
                bounded.afterMegabyte, ratio);

    RewritingLine rewritingSmall;
    RewritingLine rewritingLarge;
    Feed(rewritingSmall, 1000);
    Feed(rewritingLarge, 1000000);
    const TickCosts rewriting = MeasureTicks(rewritingSmall, rewritingLarge, 4, 10, 3);
    std::printf("rewriting line,      tick after 1 KB:  %10.1f ns  ratio %.2f\n",
                rewriting.afterKilobyte, rewriting.afterKilobyte / bounded.afterKilobyte);
    std::printf("rewriting line,      tick after 1 MB:  %10.1f ns  ratio %.2f\n",
                rewriting.afterMegabyte, rewriting.afterMegabyte / bounded.afterKilobyte);
    return ratio <= 1.5 ? 0 : 1;
}
