// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A log of one plot mode's samples in the format of "Save samples..." (lab/last_cycle.h): the
// header, then a row as each sample comes, numbered and timed from the log's first sample on
// across every sweep that feeds it, and flushed at least once a second. It keeps no rows, so
// a log that runs until stopped does not grow. Its output keeps the first write that fails
// (log_output.h), and the log then writes nothing more.

#include "lab/last_cycle.h"
#include "lab/plot_modes.h"
#include "lab/sample.h"
#include "recording/log_output.h"

namespace recording {

class SamplesLog {
  public:
    // Writes the header of `modeRow`'s samples to `output`.
    SamplesLog(const lab::PlotModeTraits& modeRow, LogOutput& output);

    // Writes `sample`, taken at `takenAtMillis` on the plot clock, as the next row, and
    // flushes when a second has passed since the last flush. False once a write has failed.
    bool add(double takenAtMillis, const lab::Sample& sample);
    // The rows written, and how many of them hold a value the board did not answer.
    int written() const { return written_; }
    int unanswered() const { return unanswered_; }

  private:
    const lab::PlotModeTraits& modeRow_;
    lab::SampleRecord record_;
    LogOutput& output_;
    int written_ = 0;
    int unanswered_ = 0;
    double origin_ = 0;
    double lastFlush_ = 0;
};

}  // namespace recording
