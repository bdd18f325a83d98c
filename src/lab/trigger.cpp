// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/trigger.h"

#include <algorithm>

namespace lab {
namespace {

// Decides when a waiting sweep begins and which samples open it. TriggerWatch::offer stores each
// sample in a ring, reduces it to the watched value and feeds that to an EdgeDetector, which
// remembers whether the level may be crossed. When offer returns true it has set the opening's
// size, which opening() needs to copy the newest samples out in order.
constexpr int kPercent = 100;

bool IsBitMode(const PlotModeTraits& modeRow) {
    return modeRow.style == TraceStyle::BitSteps;
}

}  // namespace

bool CanTrigger(const PlotModeTraits& modeRow) {
    return IsTimed(modeRow);
}

int TriggerTraceCount(const PlotModeTraits& modeRow) {
    return IsBitMode(modeRow) ? kMaxTraces : modeRow.valuesPerSample;
}

std::optional<int> TriggerValue(const PlotModeTraits& modeRow, const Sample& sample, int trace) {
    if (IsBitMode(modeRow)) {
        if (!sample.answered(0)) return std::nullopt;
        return (sample.values[0] >> trace & 1) != 0 ? 255 : 0;
    }
    if (trace < 0 || trace >= modeRow.valuesPerSample || !sample.answered(trace))
        return std::nullopt;
    return sample.values[static_cast<std::size_t>(trace)];
}

int TriggerLevel(const PlotModeTraits& modeRow, const TriggerSettings& settings) {
    return IsBitMode(modeRow) ? kBitTriggerLevel : settings.level;
}

int PretriggerSamples(int count, int percent) {
    const int share = std::clamp(percent, 0, kMaxPretriggerPercent);
    // 500 samples at 10 percent give 50. The inner max keeps the upper bound from falling below 0,
    // since std::clamp needs ordered bounds.
    return std::clamp(count * share / kPercent, 0, std::max(0, count - 1));
}

bool EdgeDetector::feed(int value, int level, TriggerEdge edge) {
    // A value armed under the old level or edge proves nothing about the new one, so moving the
    // level past a steady trace fires no edge.
    if (edge != armedEdge_ || level != armedLevel_) {
        armed_ = false;
        armedEdge_ = edge;
        armedLevel_ = level;
    }
    const bool before = edge == TriggerEdge::Rising ? value < level : value > level;
    if (before) {
        armed_ = true;
        return false;
    }
    const bool fired = armed_;
    // Disarming lets a trace that stays past the level fire once only.
    armed_ = false;
    return fired;
}

TriggerWatch::TriggerWatch(const PlotModeTraits& modeRow, const TriggerSettings& settings,
                           int count)
    : modeRow_(modeRow),
      settings_(settings),
      count_(std::max(1, count)),
      pretrigger_(PretriggerSamples(count_, settings.pretriggerPercent)) {
    ring_.reserve(static_cast<std::size_t>(count_));
}

bool TriggerWatch::offer(const TimedSample& taken, const TriggerSettings& now) {
    if (static_cast<int>(ring_.size()) < count_) {
        ring_.push_back(taken);
    } else {
        ring_[start_] = taken;
        // The slot after the one just overwritten now holds the oldest sample.
        start_ = (start_ + 1) % ring_.size();
    }
    ++waited_;
    // Switched off while waiting: the sweep begins now with what the ring holds.
    if (!now.on()) {
        openingSize_ = static_cast<int>(ring_.size());
        freeRunning_ = true;
        return true;
    }
    const std::optional<int> value = TriggerValue(modeRow_, taken.sample, settings_.trace);
    // The detector is fed even while too few samples are stored, so an early edge is used up and
    // the trace must return before the level to fire again.
    const bool edge = value && detector_.feed(*value, TriggerLevel(modeRow_, now), now.edge);
    // With 50 pre-trigger samples the 51st offered is the first that can trigger.
    if (edge && waited_ > pretrigger_) {
        openingSize_ = pretrigger_ + 1;
        return true;
    }
    if (now.mode == TriggerMode::Auto && waited_ >= count_) {
        openingSize_ = count_;
        freeRunning_ = true;
        return true;
    }
    return false;
}

std::vector<TimedSample> TriggerWatch::opening() const {
    std::vector<TimedSample> samples;
    const std::size_t size = ring_.size();
    if (size == 0) return samples;
    samples.reserve(static_cast<std::size_t>(openingSize_));
    // Adding size before subtracting keeps the unsigned index from wrapping when start_ is 0. With
    // size 5, start_ 2 and an opening of 3, newest is 1 and slots 4, 0, 1 are copied.
    const std::size_t newest = (start_ + size - 1) % size;
    for (int back = openingSize_ - 1; back >= 0; --back)
        samples.push_back(ring_[(newest + size - static_cast<std::size_t>(back)) % size]);
    return samples;
}

}  // namespace lab
