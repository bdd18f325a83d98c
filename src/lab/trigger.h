// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trigger of the asking modes: a sweep that starts where one chosen trace crosses a
// level on a rising or a falling edge, instead of at whatever sample came first.
//
// While a triggered sweep waits it goes on asking the board at the sweep's pace, and keeps
// the last samples in a ring. A rising edge is a sample at or above the level after one
// below it (falling: at or below after one above); samples the board did not answer do not
// count, so an edge may span a gap. The edge counts only once the ring holds the samples
// that go before the trigger point (the pre-trigger share of the sweep): the sweep then
// opens with those, the trigger sample at its place, and takes the rest as usual.
//   Auto    free-runs when no edge comes within the sweep's time: the last sweep's worth of
//           samples taken while waiting is the sweep;
//   Normal  waits for an edge as long as it takes (a stop request ends the wait at once);
//   Single  as Normal, and the plot run ends after that one sweep.
// The trace and the position hold for the whole sweep; the mode, the level and the edge are
// read again at every sample of the wait, so a level dragged while the plot waits takes hold
// at once, Auto chosen then free-runs once the wait has lasted a sweep, and a trigger switched
// off begins the sweep at once with the samples taken so far.
// The bit modes trigger on one bit going from 0 to 1 (rising) or from 1 to 0 (falling);
// their level plays no part.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "lab/plot_modes.h"
#include "lab/sample.h"

namespace lab {

enum class TriggerMode { Off, Auto, Normal, Single };
enum class TriggerEdge { Rising, Falling };

inline constexpr int kMaxPretriggerPercent = 90;
inline constexpr int kBitTriggerLevel = 128;  // a bit's 0 and 1 read as 0 and 255

struct TriggerSettings {
    TriggerMode mode = TriggerMode::Off;
    TriggerEdge edge = TriggerEdge::Rising;
    int trace = 0;  // the value of the sample (AD0, AD1, AD2 in order), or the bit
    int level = 128;
    int pretriggerPercent = 10;  // of the sweep's samples, before the trigger point

    bool on() const { return mode != TriggerMode::Off; }
    friend bool operator==(const TriggerSettings&, const TriggerSettings&) = default;
};

// The modes a trigger works in: those that ask the board for every sample.
bool CanTrigger(const PlotModeTraits& modeRow);
// How many traces a trigger of the mode can watch: its values, or the eight bits.
int TriggerTraceCount(const PlotModeTraits& modeRow);
// The watched trace's value in `sample`, 0 to 255 (a bit as 0 or 255); none when the board
// did not answer it.
std::optional<int> TriggerValue(const PlotModeTraits& modeRow, const Sample& sample, int trace);
// The level the watched trace crosses: the settings' level, or a bit's middle.
int TriggerLevel(const PlotModeTraits& modeRow, const TriggerSettings& settings);
// The samples of a sweep of `count` that go before the trigger point: the pre-trigger share,
// rounded down, at most all but one.
int PretriggerSamples(int count, int percent);

// Finds the edges of one trace, value by value.
class EdgeDetector {
  public:
    // The next answered value; true when it completes an edge of `edge` across `level`: it
    // lies at or past the level, and a value before it lay before the level since the last
    // edge (and since the edge or the level last changed).
    bool feed(int value, int level, TriggerEdge edge);

  private:
    // A value lay before the level (below it for a rising edge) since the last edge, for
    // this edge and level; another edge or level arms afresh.
    bool armed_ = false;
    TriggerEdge armedEdge_ = TriggerEdge::Rising;
    int armedLevel_ = 0;
};

struct TimedSample {
    double takenAtMillis = 0;
    Sample sample;
};

// The wait of one triggered sweep of `count` samples: every sample taken is offered, and the
// watch says when the sweep begins and with which samples.
class TriggerWatch {
  public:
    TriggerWatch(const PlotModeTraits& modeRow, const TriggerSettings& settings, int count);

    // A sample taken while waiting, with the trigger as it is set now. True when the sweep
    // begins: an edge came after enough samples, Auto waited a whole sweep, or the trigger
    // was switched off.
    bool offer(const TimedSample& taken, const TriggerSettings& now);
    // The samples the sweep opens with, oldest first, once offer() said it begins: the
    // pre-trigger samples and the trigger sample, or without an edge the samples so far, at
    // most a sweep.
    std::vector<TimedSample> opening() const;
    // Whether it began without an edge.
    bool freeRunning() const { return freeRunning_; }
    // Samples offered so far.
    int waited() const { return waited_; }

  private:
    const PlotModeTraits& modeRow_;
    TriggerSettings settings_;
    int count_;
    int pretrigger_;
    EdgeDetector detector_;
    // The last `count_` samples, oldest at `start_` once full.
    std::vector<TimedSample> ring_;
    std::size_t start_ = 0;
    int waited_ = 0;
    int openingSize_ = 0;
    bool freeRunning_ = false;
};

}  // namespace lab
