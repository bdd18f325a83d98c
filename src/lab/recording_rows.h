// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of a recording (plot sweeps or readout ticks, as CSV): the wall-clock time in
// ISO 8601 (local, with milliseconds and the UTC offset), the milliseconds since the
// recording started, the mode, the sample's index and one value per trace (empty where the
// board gave none), under a header
// that names the traces as "Save samples..." does. A full stop is the decimal mark in every
// locale; the writer ends each line in CR LF.

#include <bitset>
#include <chrono>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lab/last_cycle.h"

namespace lab {

using WallClock = std::chrono::system_clock;

// The columns every recording begins with, in its header.
inline constexpr std::string_view kRecordingLeadingColumns = "Clock time,Elapsed (ms),Mode,Index";
// The mode column of a readout recording's rows.
inline constexpr std::string_view kReadoutMode = "Readout";

// "Clock time,Elapsed (ms),Mode,Index,AD0,AD1" for the traces given.
std::string RecordingHeader(std::span<const std::string_view> traceNames);
// The names of the traces `record` holds.
std::vector<std::string_view> TraceNamesOf(const SampleRecord& record);

// Local time as 2026-12-15T07:04:05.123+01:00. The part up to the seconds is worked out once
// a second and kept, so that a row costs little.
class IsoTimeText {
  public:
    std::string operator()(WallClock::time_point when);

  private:
    WallClock::time_point::rep cachedSecond_ = -1;
    std::string date_;    // up to the seconds
    std::string offset_;  // +01:00
};

// One row, without its line end; the field of each value in `unanswered` is left empty (the
// board gave none).
std::string RecordingRow(const std::string& isoTime, double elapsedMillis, std::string_view mode,
                         int index, std::span<const int> values,
                         std::bitset<kMaxTraces> unanswered = {});

}  // namespace lab
