// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/plot_turns.h"

#include <utility>

namespace lab {

PlotTurns::PlotTurns(bool& stopRequested, std::function<void(PlotMode)> run)
    : stopRequested_(stopRequested), run_(std::move(run)) {}

void PlotTurns::ask(PlotMode mode) {
    next_ = mode;
    if (running_) {
        stopRequested_ = true;
        return;
    }
    // A run that an error leaves ends the turns: the modes asked for meanwhile are dropped.
    struct TurnsEnd {
        PlotTurns& turns;
        ~TurnsEnd() {
            turns.running_ = false;
            turns.next_.reset();
        }
    } end{*this};
    running_ = true;
    while (next_) {
        const PlotMode now = *next_;
        next_.reset();
        run_(now);
    }
}

}  // namespace lab
