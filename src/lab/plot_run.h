// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plot run: what a click on one of the nine plot mode buttons does (Button66Click to
// Button74Click). The run clears StopRequested, then repeats plot cycles:
//   1. Raster; Timer1 off, and Timer2 off except for "AD0/1" and "AD0/1/2";
//   2. the mode's sweep (plot_modes.h): its queue discards, for a timed mode the sample
//      schedule from Edit10, for a streaming mode the wait for the board's first bytes;
//      then the samples, each drawn as soon as it is read. After each sample the run tests
//      StopRequested and ends the sweep when it is set, so a menu item lets at most one
//      more sample through;
//   3. the repeat wait of Edit21 (RepeatDelay), which a stop request does not shorten;
//   4. the run ends when StopRequested is set or the repeat time is exactly 0.
// At the end the run sets StopRequested. It lets events run while it waits (plot_waits.h)
// and inside every ReadNumber, so any handler may run in it, a second plot run too: that
// one clears StopRequested, runs its cycles and sets it again, and the first run then ends
// at its next test (the window's buttons take turns instead: plot_turns.h). "Plotter" sets
// the read timeout to 1200 ms first and writes every sample of a sweep into DataTable; no
// other mode writes it.
//
// Beyond that: a streaming mode's wait for the first bytes ends when StopRequested is set
// (the cycle then draws nothing), and when the window is closing every wait of the run
// ends at once. A value the board did not answer is a gap in its trace (sweep_drawing.h)
// and is kept as no value; "Plotter" writes what ReadNumber gave for it (0, or the digits
// that came) into DataTable.
//
// With a trigger set (trigger.h, asking modes only) a cycle's sweep waits for its edge,
// sampling at the sweep's pace; the plot and the kept samples stay those of the sweep
// before until the trigger fires, when the grid is drawn afresh and the sweep's opening
// samples are drawn and kept at once. The first cycle draws its grid at its start, as
// always. With Single the run ends after its one triggered sweep, without a repeat wait.

#include <functional>
#include <string>

#include "editor/byte_tables.h"
#include "lab/drawing_surface.h"
#include "lab/last_cycle.h"
#include "lab/plot_clock.h"
#include "lab/plot_modes.h"
#include "lab/sample_source.h"
#include "lab/trigger.h"

namespace lab {

// What a plot run asks of the window.
struct PlotWindow {
    std::function<void()> stopOutputTimer;        // Timer1 off
    std::function<void()> stopReadoutTimer;       // Timer2 off
    std::function<std::string()> repeatTimeText;  // the text of Edit21
    std::function<std::string()> sampleTimeText;  // the text of Edit10
    // A streaming mode begins (true) or ends (false) its wait for the board's first numbers,
    // for a hint over the plot; may be left empty.
    std::function<void(bool waiting)> waitingForNumbers = {};
    // A sample was drawn and kept: it is the last row of the last cycle. For what takes the
    // samples as they come (a recording); may be left empty.
    std::function<void()> sampleKept = {};
    // A sweep has ended (the last cycle holds its samples), before the repeat wait: for what
    // the window shows of the kept samples; may be left empty.
    std::function<void()> sweepEnded = {};
    // The sweep has drawn nothing because the board answered none of its samples so far
    // (true, told at its first such sample), or it draws a sample at last (false, told at
    // the first sample it draws); for a hint over the plot; may be left empty.
    std::function<void(bool silent)> boardSilent = {};
    // The trigger as the user has set it, read at each cycle and while a sweep waits for
    // its edge; may be left empty (no trigger).
    std::function<TriggerSettings()> triggerSettings = {};
    // A triggered sweep has waited a sweep's time for its edge (true), or the wait ends
    // (false); for a hint over the plot; may be left empty.
    std::function<void(bool waiting)> waitingForTrigger = {};
};

// Everything a plot run works on; the window owns all of it.
struct PlotContext {
    DrawingSurface& surface;
    PlotWindow window;
    bool& stopRequested;        // StopRequested: set by the menu items, closing, a run's end
    const bool& windowClosing;  // set when the window closes: every wait ends at once
    editor::DataTable& dataTable;
    LastCycle& lastCycle;
    PlotClock& clock;
};

// The run of `mode` against the board on the serial port. Returns when the run ends.
void RunPlot(PlotMode mode, PlotContext& context);
// The same with samples from `source`.
void RunPlot(PlotMode mode, SampleSource& source, PlotContext& context);

// The board on the serial port as the mode reads it.
SerialSampleSource SerialSourceFor(PlotMode mode);

}  // namespace lab
