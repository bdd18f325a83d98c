// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/plot_fakes.h"

#include <algorithm>

namespace lab_test {

std::vector<std::string> RecordingSurface::sinceLastFrame() const {
    // The search runs backwards, so the match is the last "rect " call and base() points just past
    // it: after rect, color, line the result is color, line. With no frame, base() is begin() and
    // every call comes back.
    const auto frame = std::find_if(calls.rbegin(), calls.rend(), [](const std::string& call) {
        return call.rfind("rect ", 0) == 0;
    });
    return {frame.base(), calls.end()};
}

int RecordingSurface::count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

int RecordingSurface::countStartingWith(const std::string& prefix) const {
    return static_cast<int>(std::count_if(
        calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

std::string RecordingSurface::Rgb(lab::Rgb c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

std::string RecordingSurface::Point(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

void FakeClock::letEventsRun() {
    now_ += eventStep;
    if (onEvents) onEvents();
}

void FakeClock::sleepInEvents(double ms) {
    // However long `ms` is, one call moves time by at most `eventStep`, so a 20 s wait takes many
    // turns and onEvents can end it at any of them.
    now_ += std::min(ms, eventStep);
    if (onEvents) onEvents();
}

void FakeClock::busyWait(double ms) {
    // No onEvents here: a stop scripted there cannot arrive during a busy wait.
    busyWaits.push_back(ms);
    now_ += ms;
}

lab::Sample ScriptedSource::take() {
    // Read before takenAt grows, since taken() is its size; the first sample is 0.
    const int n = taken();
    calls.push_back("take");
    takenAt.push_back(clock_.now());
    // Runs after the start time is noted, so time a handler adds delays only later samples.
    if (whileTaking) whileTaking(n);
    clock_.advance(takeMillis);
    return values ? values(n) : Values(100, 100, 100);
}

// The callbacks capture `this` and read the fields when called, so a test may set the times after
// construction, but a copied bench would still use the original's.
PlotBench::PlotBench()
    : context{.surface = surface,
              .window = {.stopOutputTimer = [this] { timerCalls.push_back("Timer1 off"); },
                         .stopReadoutTimer = [this] { timerCalls.push_back("Timer2 off"); },
                         .repeatTimeText = [this] { return repeatTime; },
                         .sampleTimeText = [this] { return sampleTime; }},
              .stopRequested = stopRequested,
              .windowClosing = windowClosing,
              .dataTable = dataTable,
              .lastCycle = lastCycle,
              .clock = clock} {}

lab::Sample Values(int a, int b, int c) {
    lab::Sample sample;
    sample.values = {a, b, c};
    return sample;
}

std::vector<std::string> Slice(const std::vector<std::string>& calls, std::size_t from,
                               std::size_t count) {
    // Clamped first, so the subtraction below cannot wrap: 5 calls, from 3, count 4 gives 2.
    from = std::min(from, calls.size());
    count = std::min(count, calls.size() - from);
    return {calls.begin() + static_cast<std::ptrdiff_t>(from),
            calls.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

}  // namespace lab_test
