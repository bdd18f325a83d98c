// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plot runs of one window take turns. A plot mode asked for while a run goes on (its
// button clicked in one of the run's waits) ends that run as a stop request does: it takes
// no further sample, and its waits, the repeat wait too, end at once. The mode asked for
// starts when that run has ended, from the handler that started the first run; asked for
// several times meanwhile, only the last one follows. So runs never stack one inside the
// other, and no sweep is drawn, kept or recorded twice. A stop from outside (a menu item,
// Esc, the closing) drops the mode waiting to follow.
//
// A click while no run goes on starts the run at once, exactly as before.

#include <functional>
#include <optional>

#include "lab/plot_modes.h"

namespace lab {

class PlotTurns {
  public:
    // `run` runs one plot run of a mode and returns when it has ended; `stopRequested` is
    // StopRequested, which ends a running run.
    PlotTurns(bool& stopRequested, std::function<void(PlotMode)> run);

    // Runs `mode`, then each mode asked for while it ran, and returns when the last has
    // ended. Called while a run goes on, asks it to end, leaves `mode` to follow, and returns
    // at once.
    void ask(PlotMode mode);
    // No mode follows the run that goes on.
    void dropNext() { next_.reset(); }
    bool running() const { return running_; }

  private:
    bool& stopRequested_;
    std::function<void(PlotMode)> run_;
    bool running_ = false;
    std::optional<PlotMode> next_;
};

}  // namespace lab
