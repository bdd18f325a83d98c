// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recorded signal that the board plays on an analogue input instead of its model, over and
// over at the pace it was recorded: each value holds from its own time until the next one's,
// and the last one for as long as the one before it lasted, so that a loop of a periodic
// signal keeps its period. Rows without times play one a millisecond, like the waveform.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/clock.h"

namespace board {

class PlayedTrace {
  public:
    // `millis` empty or as long as `values`, rising; at least one value. Raises
    // std::invalid_argument otherwise.
    PlayedTrace(std::vector<double> millis, std::vector<std::uint8_t> values);

    std::uint8_t at(Micros t) const;
    Micros period() const { return period_; }
    std::size_t size() const { return values_.size(); }

  private:
    std::vector<Micros> starts_;  // each value's start within one loop, the first at 0
    std::vector<std::uint8_t> values_;
    Micros period_ = 0;
};

}  // namespace board
