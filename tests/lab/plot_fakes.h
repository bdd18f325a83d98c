// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stand-ins for a plot run's surroundings. A RecordingSurface keeps every drawing call as a
// line of text ("line 16,345"); a FakeClock's time moves only when the run lets events run
// (by `eventStep`), busy-waits or a source takes time; a ScriptedSource gives the values a
// test scripts and notes when each sample was taken. PlotBench holds them all with the
// window's side of a run.

#include <functional>
#include <string>
#include <vector>

#include "lab/drawing_surface.h"
#include "lab/last_cycle.h"
#include "lab/plot_clock.h"
#include "lab/plot_run.h"
#include "lab/sample_source.h"

namespace lab_test {

class RecordingSurface : public lab::DrawingSurface {
  public:
    void setPenColor(lab::Rgb c) override { note("color " + Rgb(c)); }
    void setPenWidth(int width) override { note("width " + std::to_string(width)); }
    void setFillColor(lab::Rgb c) override { note("fill " + Rgb(c)); }
    void rectangle(int left, int top, int right, int bottom) override {
        note("rect " + Point(left, top) + " " + Point(right, bottom));
    }
    void moveTo(int x, int y) override { note("move " + Point(x, y)); }
    void lineTo(int x, int y) override { note("line " + Point(x, y)); }

    std::vector<std::string> calls;

    // The calls after the last frame was drawn: what the last cycle drew.
    std::vector<std::string> sinceLastFrame() const;
    int count(const std::string& call) const;
    int countStartingWith(const std::string& prefix) const;

  private:
    void note(std::string call) { calls.push_back(std::move(call)); }
    static std::string Rgb(lab::Rgb c);
    static std::string Point(int x, int y);
};

class FakeClock : public lab::PlotClock {
  public:
    double now() override { return now_; }
    void letEventsRun() override;
    // A turn of the event loop, at most `ms` long.
    void sleepInEvents(double ms) override;
    void busyWait(double ms) override;
    void advance(double ms) { now_ += ms; }

    double eventStep = 0.25;  // how long one turn of the event loop takes
    // Runs at every turn of the event loop, as a handler of the window would.
    std::function<void()> onEvents;
    std::vector<double> busyWaits;

  private:
    double now_ = 1000;
};

class ScriptedSource : public lab::SampleSource {
  public:
    explicit ScriptedSource(FakeClock& clock) : clock_(clock) {}

    void setReadTimeout(int c) override { calls.push_back("timeout " + std::to_string(c)); }
    void discardInput() override { calls.push_back("discard"); }
    bool inputWaiting() override { return inputArrives; }
    lab::Sample take() override;

    // Sample n; by default every value is 100.
    std::function<lab::Sample(int n)> values;
    // Runs during sample n's read, as a handler running inside ReadNumber would.
    std::function<void(int n)> whileTaking;
    double takeMillis = 1;  // how long a sample's exchange takes
    bool inputArrives = true;

    std::vector<std::string> calls;  // "timeout 1200", "discard", "take"
    std::vector<double> takenAt;     // clock time at which each take began
    int taken() const { return static_cast<int>(takenAt.size()); }

  private:
    FakeClock& clock_;
};

// The window's side of plot runs: surface, clock, flags, fields and timers.
struct PlotBench {
    PlotBench();

    void run(lab::PlotMode mode) { lab::RunPlot(mode, source, context); }
    void run(lab::PlotMode mode, lab::SampleSource& other) { lab::RunPlot(mode, other, context); }

    RecordingSurface surface;
    FakeClock clock;
    ScriptedSource source{clock};
    std::string repeatTime = "0";  // Edit21
    std::string sampleTime = "0";  // Edit10
    bool stopRequested = false;
    bool windowClosing = false;
    editor::DataTable dataTable{};
    lab::LastCycle lastCycle;
    std::vector<std::string> timerCalls;  // "Timer1 off", "Timer2 off"
    lab::PlotContext context;
};

lab::Sample Values(int a, int b = 0, int c = 0);

// `count` calls from `from` on, fewer at the end.
std::vector<std::string> Slice(const std::vector<std::string>& calls, std::size_t from,
                               std::size_t count);

}  // namespace lab_test
