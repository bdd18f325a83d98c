// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/last_cycle.h"

#include <cstddef>
#include <utility>

#include "lab/csv_numbers.h"

namespace lab {
namespace {

// Turns the samples of a plot cycle into rows of trace values, keeps them as one record, and
// writes that record out as CSV text. A cycle begins with startCycle(), whose ticket must come
// with each later schedule() and add(); a newer cycle or a kept record makes older tickets stale,
// so a superseded run cannot write into the record that replaced its own. The free functions hold
// no state: the header and the row lines derive their columns from the same record and value
// scale, and must be given the same ones to line up.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kTimeColumn = "Time (ms)";
constexpr std::string_view kIndexColumn = "Index";

std::array<int, kMaxTraces> TraceValues(const PlotModeTraits& modeRow, const Sample& sample) {
    std::array<int, kMaxTraces> traces{};
    if (modeRow.style == TraceStyle::BitSteps) {
        // Trace 0 is the lowest bit: a value of 5 gives 1, 0, 1 and then five zeros.
        for (std::size_t bit = 0; bit < traces.size(); ++bit)
            traces[bit] = (sample.values[0] >> bit) & 1;
    } else {
        for (std::size_t trace = 0; trace < static_cast<std::size_t>(modeRow.traceCount); ++trace)
            traces[trace] = sample.values[trace];
    }
    return traces;
}

// The bit modes' eight traces share their sample's one value.
std::bitset<kMaxTraces> UnansweredTraces(const PlotModeTraits& modeRow, const Sample& sample) {
    std::bitset<kMaxTraces> unanswered;
    if (sample.unanswered.none()) return unanswered;
    if (modeRow.style == TraceStyle::BitSteps) {
        // One missing byte leaves all the bit traces without a value, so every flag is set, not
        // just the first.
        if (!sample.answered(0)) unanswered.set();
        return unanswered;
    }
    for (int trace = 0; trace < modeRow.traceCount; ++trace)
        unanswered.set(static_cast<std::size_t>(trace), !sample.answered(trace));
    return unanswered;
}

}  // namespace

int LastCycle::startCycle(const PlotModeTraits& modeRow) {
    // Only the pointer is kept, so `modeRow` must outlive the cycle: add() reads it for each
    // sample.
    modeRow_ = &modeRow;
    record_ = EmptyRecordOf(modeRow);
    return ++ticket_;
}

void LastCycle::schedule(int ticket, double intervalMillis) {
    if (ticket == ticket_ && modeRow_ != nullptr) record_.scheduledMillis = intervalMillis;
}

bool LastCycle::add(int ticket, double timeMillis, int index, const Sample& sample) {
    if (ticket != ticket_ || modeRow_ == nullptr) return false;
    // Must come before the push, while the record is still empty: with samples at 1500 and 1504 ms
    // the rows get 0 and 4.
    if (record_.rows.empty()) firstTime_ = timeMillis;
    record_.rows.push_back(MakeSampleRow(*modeRow_, timeMillis - firstTime_, index, sample));
    return true;
}

SampleRecord EmptyRecordOf(const PlotModeTraits& modeRow) {
    SampleRecord record;
    record.mode = modeRow.caption;
    record.timed = IsTimed(modeRow);
    record.traceCount = modeRow.traceCount;
    record.traceNames = modeRow.traceNames;
    return record;
}

SampleRow MakeSampleRow(const PlotModeTraits& modeRow, double timeMillis, int index,
                        const Sample& sample) {
    return {timeMillis, index, TraceValues(modeRow, sample), UnansweredTraces(modeRow, sample)};
}

void LastCycle::keep(SampleRecord record) {
    // With no mode row and a new ticket number, add() and schedule() turn away a cycle that is
    // still running, and its next add() returns false.
    modeRow_ = nullptr;
    ++ticket_;
    firstTime_ = 0;
    record_ = std::move(record);
}

int VoltTraceCount(const SampleRecord& record, const ValueScale& values) {
    // A record with more traces than a sample has values is one of split bits, which have no
    // volts.
    if (!values.inVolts() || record.traceCount > kMaxValuesPerSample) return 0;
    return record.traceCount;
}

std::string VoltColumnName(std::string_view traceName) {
    return std::string(traceName) + " (V)";
}

void AppendVoltFields(std::string& text, const SampleRecord& record, const SampleRow& row,
                      const ValueScale& values) {
    for (std::size_t trace = 0; trace < static_cast<std::size_t>(VoltTraceCount(record, values));
         ++trace) {
        // The comma is written even when the value is missing, so that later fields stay in their
        // columns.
        text += ',';
        if (!row.unanswered.test(trace)) AppendVolts(text, values.shown(row.traces[trace]));
    }
}

std::string SamplesCsvHeader(const SampleRecord& record, const ValueScale& values) {
    std::string text;
    if (record.timed) text.append(kTimeColumn).append(",");
    text.append(kIndexColumn);
    for (std::size_t trace = 0; trace < static_cast<std::size_t>(record.traceCount); ++trace)
        text.append(",").append(record.traceNames[trace]);
    for (std::size_t trace = 0; trace < static_cast<std::size_t>(VoltTraceCount(record, values));
         ++trace)
        text.append(",").append(VoltColumnName(record.traceNames[trace]));
    return text;
}

Sample SampleOf(const PlotModeTraits& modeRow, const SampleRow& row) {
    Sample sample;
    if (modeRow.style == TraceStyle::BitSteps) {
        // Reverses the split in TraceValues(): traces 1, 0, 1 and zeros after them give 5 again.
        for (std::size_t bit = 0; bit < row.traces.size(); ++bit)
            sample.values[0] |= (row.traces[bit] & 1) << bit;
        if (row.unanswered.any()) sample.unanswered.set(0);
    } else {
        for (std::size_t value = 0; value < static_cast<std::size_t>(modeRow.valuesPerSample);
             ++value) {
            sample.values[value] = row.traces[value];
            sample.unanswered.set(value, row.unanswered.test(value));
        }
    }
    return sample;
}

std::string SampleCsvLine(const SampleRecord& record, const SampleRow& row,
                          const ValueScale& values) {
    std::string text;
    if (record.timed) {
        AppendMillis(text, row.timeMillis);
        text += ',';
    }
    AppendNumber(text, row.index);
    // The fields must follow the order of SamplesCsvHeader(): time, index, counts, volts.
    AppendValueFields(
        text, std::span<const int>(row.traces.data(), static_cast<std::size_t>(record.traceCount)),
        row.unanswered);
    AppendVoltFields(text, record, row, values);
    text.append(kLineEnd);
    return text;
}

void AppendValueFields(std::string& text, std::span<const int> values,
                       std::bitset<kMaxTraces> unanswered) {
    for (std::size_t field = 0; field < values.size(); ++field) {
        text += ',';
        // The size check comes first because test() throws for a position beyond the bitset;
        // values past its end count as answered.
        if (field >= unanswered.size() || !unanswered.test(field))
            AppendNumber(text, values[field]);
    }
}

std::string SamplesCsvText(const SampleRecord& record, const ValueScale& values) {
    std::string text = SamplesCsvHeader(record, values);
    // The header comes without its line end, whereas SampleCsvLine() brings its own.
    text.append(kLineEnd);
    for (const SampleRow& row : record.rows)
        text.append(SampleCsvLine(record, row, values));
    return text;
}

}  // namespace lab
