// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time base of a plot run: the millisecond clock, letting pending events run while the
// run waits, and the exact wait. SerialPlotClock is the application's (ClockMillis,
// ProcessPendingEvents, SleepInPendingEvents, WaitMillis); tests give their own, whose time
// moves when they say.

namespace lab {

class PlotClock {
  public:
    virtual ~PlotClock() = default;
    virtual double now() = 0;  // milliseconds
    // Lets pending user-interface events run: any handler of the window may run here.
    virtual void letEventsRun() = 0;
    // The same, but when no event is pending it sleeps until one comes or `ms` have passed.
    // It may return early (an event ran) or, on a busy machine, a little late.
    virtual void sleepInEvents(double ms) = 0;
    // Waits `ms` milliseconds without letting events run, ending on time.
    virtual void busyWait(double ms) = 0;
};

class SerialPlotClock : public PlotClock {
  public:
    double now() override;
    void letEventsRun() override;
    void sleepInEvents(double ms) override;
    void busyWait(double ms) override;
};

}  // namespace lab
