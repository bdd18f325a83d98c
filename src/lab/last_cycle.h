// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The samples of the last plot cycle, for "Save samples...": one row per sample drawn, with
// its index, its time in milliseconds since the cycle's first sample (timed modes only) and
// one value per trace. The bit modes have eight traces, each 0 or 1. A value the board did
// not answer stays in its row as no value: its field is left empty. A cycle started inside
// a running one (a second plot mode clicked) takes the record over: the outer run's last
// sample is not added to it.

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lab/plot_modes.h"
#include "lab/sample.h"
#include "lab/value_scale.h"

namespace lab {

struct SampleRow {
    double timeMillis = 0;
    int index = 0;
    std::array<int, kMaxTraces> traces{};
    std::bitset<kMaxTraces> unanswered{};  // the traces without a value in this row

    bool answered(int trace) const { return !unanswered.test(static_cast<std::size_t>(trace)); }
};

struct SampleRecord {
    std::string_view mode;  // the mode's caption; empty before the first cycle
    bool timed = false;
    int traceCount = 0;
    std::array<std::string_view, kMaxTraces> traceNames{};
    std::vector<SampleRow> rows;
    // The time per sample the sweep's schedule asked for (0: no pause); none for the
    // streaming modes and samples read back from a file.
    std::optional<double> scheduledMillis;
};

class LastCycle {
  public:
    // Starts the record of a new cycle of `modeRow`, dropping the one before; the ticket names
    // the cycle in add().
    int startCycle(const PlotModeTraits& modeRow);
    // The cycle with this ticket asks for a sample every `intervalMillis`.
    void schedule(int ticket, double intervalMillis);
    // Adds sample `index`, taken at `timeMillis` on the plot clock, while the cycle with
    // this ticket is the latest one; whether it did.
    bool add(int ticket, double timeMillis, int index, const Sample& sample);
    const SampleRecord& record() const { return record_; }
    // When the record's first row was taken, on the plot clock (its rows' times count from it).
    double firstTimeMillis() const { return firstTime_; }
    // Keeps `record` (samples read back from a file) in place of the last cycle's; a cycle
    // still running adds nothing more to it.
    void keep(SampleRecord record);

  private:
    const PlotModeTraits* modeRow_ = nullptr;
    SampleRecord record_;
    int ticket_ = 0;
    double firstTime_ = 0;
};

// The record as CSV: a header line ("Time (ms),Index,AD0,AD1" for a timed mode,
// "Index,Value" for a streaming one), then one line per row; times with three decimals and
// a full stop whatever the locale; an unanswered value's field empty ("4.000,1,,17"); lines
// end in CR LF. Only the header before any cycle.
// With values in volts, each analogue trace gets a column of its volts after the counts,
// named with the unit ("Time (ms),Index,AD0,AD0 (V)"; "4.000,1,128,1.656"), three decimals;
// the bit traces have none. In counts the text is as it always was.
std::string SamplesCsvText(const SampleRecord& record, const ValueScale& values = {});
// The same in pieces, for rows written as they come: the header line without its line end
// (as a reader compares it), and one row's line with its line end.
std::string SamplesCsvHeader(const SampleRecord& record, const ValueScale& values = {});
std::string SampleCsvLine(const SampleRecord& record, const SampleRow& row,
                          const ValueScale& values = {});
// The traces of `record` that get a column of volts: its analogue ones, none of the bits.
int VoltTraceCount(const SampleRecord& record, const ValueScale& values);
// "AD0 (V)".
std::string VoltColumnName(std::string_view traceName);
// The volts fields of a row, each after a comma (empty where the board gave no value).
void AppendVoltFields(std::string& text, const SampleRecord& record, const SampleRow& row,
                      const ValueScale& values);
// The value fields of a row, which every CSV file of samples and recordings ends its rows
// with: ",<value>" for each value, the field left empty for those in `unanswered` (the
// board gave none).
void AppendValueFields(std::string& text, std::span<const int> values,
                       std::bitset<kMaxTraces> unanswered);

// A record of `modeRow` without rows, and the row of one sample of it (the bit modes' eight
// traces split from the value).
SampleRecord EmptyRecordOf(const PlotModeTraits& modeRow);
SampleRow MakeSampleRow(const PlotModeTraits& modeRow, double timeMillis, int index,
                        const Sample& sample);

// The sample a row was taken from: its values, or for the bit modes the byte of its bits
// (unanswered when any bit is).
Sample SampleOf(const PlotModeTraits& modeRow, const SampleRow& row);

}  // namespace lab
