#pragma once
// The time base of a plot run: the millisecond clock, letting pending events run while the
// run waits, and the one busy wait. SerialPlotClock is the application's (ClockMillis,
// ProcessPendingEvents, WaitMillis); tests give their own, whose time moves when they say.

namespace lab {

class PlotClock {
  public:
    virtual ~PlotClock() = default;
    virtual double now() = 0;  // milliseconds
    // Lets pending user-interface events run: any handler of the window may run here.
    virtual void letEventsRun() = 0;
    // Waits `ms` milliseconds without letting events run.
    virtual void busyWait(double ms) = 0;
};

class SerialPlotClock : public PlotClock {
  public:
    double now() override;
    void letEventsRun() override;
    void busyWait(double ms) override;
};

}  // namespace lab
