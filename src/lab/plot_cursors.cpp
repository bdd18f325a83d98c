// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/plot_cursors.h"

#include <cmath>
#include <cstdlib>

namespace lab {
namespace {

// Keeps up to two sample indexes and turns them into times, differences and a frequency against a
// record. PlotCursors stores bare indexes without checking them; ReadCursors resolves them through
// RowAt, which gives a null row for an unset or out-of-range index. TimeOf and TraceValue pass
// that null on as an empty optional, so a cursor beyond the record leaves its fields empty.
const SampleRow* RowAt(const SampleRecord& record, std::optional<int> index) {
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= record.rows.size())
        return nullptr;
    return &record.rows[static_cast<std::size_t>(*index)];
}

std::optional<double> TimeOf(const SampleRecord& record, const SampleRow* row) {
    if (row == nullptr) return std::nullopt;
    return record.timed ? row->timeMillis : static_cast<double>(row->index);
}

std::optional<int> TraceValue(const SampleRow* row, int trace) {
    if (row == nullptr || !row->answered(trace)) return std::nullopt;
    return row->traces[static_cast<std::size_t>(trace)];
}

}  // namespace

CursorId PlotCursors::place(int index) {
    if (!first_) {
        first_ = index;
        return CursorId::First;
    }
    // The strict comparison gives ties to cursor 2: with cursors at 10 and 20, a click on 14 moves
    // cursor 1 (4 < 6), while one on 15 moves cursor 2. The cursors may therefore pass each other.
    if (second_ && std::abs(index - *first_) < std::abs(index - *second_)) {
        first_ = index;
        return CursorId::First;
    }
    second_ = index;
    return CursorId::Second;
}

void PlotCursors::moveTo(CursorId which, int index) {
    if (which == CursorId::First || !first_) first_ = index;
    if (which == CursorId::Second) second_ = index;
}

void PlotCursors::clear() {
    first_.reset();
    second_.reset();
}

CursorReadout ReadCursors(const PlotCursors& cursors, const SampleRecord& record) {
    CursorReadout readout;
    readout.timed = record.timed;
    const SampleRow* first = RowAt(record, cursors.first());
    const SampleRow* second = RowAt(record, cursors.second());
    readout.t1 = TimeOf(record, first);
    readout.t2 = TimeOf(record, second);
    if (readout.t1 && readout.t2) {
        readout.deltaT = *readout.t2 - *readout.t1;
        // Equal times would divide by zero, and cursor 2 may stand left of cursor 1, hence the
        // absolute value: a Δt of -8 ms reads as 125 Hz.
        if (record.timed && *readout.deltaT != 0)
            readout.hertz = 1000.0 / std::abs(*readout.deltaT);
    }
    for (int trace = 0; trace < record.traceCount; ++trace) {
        CursorTraceValues values{record.traceNames[static_cast<std::size_t>(trace)],
                                 TraceValue(first, trace),
                                 TraceValue(second, trace),
                                 {}};
        if (values.atFirst && values.atSecond)
            values.difference = *values.atSecond - *values.atFirst;
        readout.traces.push_back(values);
    }
    return readout;
}

}  // namespace lab
