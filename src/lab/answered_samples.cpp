// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/answered_samples.h"

#include <cstddef>
#include <cstdlib>
#include <vector>

namespace lab {
namespace {

// Decides which samples show when some values got no answer, and finds the one nearest to a point.
// An XyCurve sample needs all its values, the other styles need just one. NearestShownSample
// leaves the work to NearestSample when nothing is missing; otherwise it searches a filtered copy
// of the record, or walks outward from a hidden row to its shown neighbours.
bool AllAnswered(const SampleRecord& record) {
    for (const SampleRow& row : record.rows)
        if (row.unanswered.any()) return false;
    return true;
}

// The next row from `index` on in steps of `step` (1 or -1) whose sample shows; -1 when none.
int NextShown(const SampleRecord& record, const PlotModeTraits& modeRow, int index, int step) {
    // The starting row is tested too, and a start outside the rows gives -1 at once.
    for (; index >= 0 && static_cast<std::size_t>(index) < record.rows.size(); index += step)
        if (ShowsSample(record, modeRow, index)) return index;
    return -1;
}

// "XY" finds its nearest point in the plane: among the points that show.
int NearestShownPoint(const SampleRecord& record, const PlotModeTraits& modeRow,
                      const PlotView& view, double x, double y) {
    // The copy keeps the record's other fields, such as traceCount; only its rows are rebuilt.
    SampleRecord shown = record;
    shown.rows.clear();
    // Maps rows of the copy back to the record: with rows 0, 2 and 5 showing, nearest row 1 of the
    // copy is row 2.
    std::vector<int> rowOf;
    for (std::size_t row = 0; row < record.rows.size(); ++row) {
        if (!ShowsSample(record, modeRow, static_cast<int>(row))) continue;
        shown.rows.push_back(record.rows[row]);
        rowOf.push_back(static_cast<int>(row));
    }
    const int nearest = NearestSample(shown, modeRow, view, x, y);
    return nearest < 0 ? -1 : rowOf[static_cast<std::size_t>(nearest)];
}

}  // namespace

int UnansweredSamples(const SampleRecord& record) {
    int count = 0;
    for (const SampleRow& row : record.rows)
        if (row.unanswered.any()) ++count;
    return count;
}

int AnsweredValues(const SampleRecord& record, int trace) {
    int count = 0;
    for (const SampleRow& row : record.rows)
        if (row.answered(trace)) ++count;
    return count;
}

bool SampleShows(const PlotModeTraits& modeRow, const Sample& sample) {
    const int values = modeRow.valuesPerSample;
    if (modeRow.style == TraceStyle::XyCurve) return sample.allAnswered(values);
    for (int value = 0; value < values; ++value)
        if (sample.answered(value)) return true;
    return false;
}

bool ShowsSample(const SampleRecord& record, const PlotModeTraits& modeRow, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= record.rows.size()) return false;
    const SampleRow& row = record.rows[static_cast<std::size_t>(index)];
    const auto traces = static_cast<std::size_t>(record.traceCount);
    const std::size_t missing = row.unanswered.count();
    // Relies on no bit being set beyond traceCount. With two traces, one missing value hides an
    // XyCurve sample but still shows in the other styles (1 < 2).
    if (modeRow.style == TraceStyle::XyCurve) return missing == 0;
    return missing < traces;
}

bool AnySampleShows(const SampleRecord& record, const PlotModeTraits& modeRow) {
    return NextShown(record, modeRow, 0, 1) >= 0;
}

int NearestShownSample(const SampleRecord& record, const PlotModeTraits& modeRow,
                       const PlotView& view, double x, double y) {
    if (AllAnswered(record)) return NearestSample(record, modeRow, view, x, y);
    if (!CanZoom(modeRow)) return NearestShownPoint(record, modeRow, view, x, y);
    const int nearest = NearestSample(record, modeRow, view, x, y);
    if (nearest < 0 || ShowsSample(record, modeRow, nearest)) return nearest;
    const int left = NextShown(record, modeRow, nearest, -1);
    const int right = NextShown(record, modeRow, nearest, 1);
    // Where the gap reaches an end of the record only the other side counts; with neither side
    // this gives -1.
    if (left < 0 || right < 0) return left < 0 ? right : left;
    const double toLeft = std::abs(x - ViewX(modeRow, view, left));
    const double toRight = std::abs(x - ViewX(modeRow, view, right));
    // Distances are measured in the view, not in rows: 12 to the left and 8 to the right picks the
    // right, and a tie keeps the left.
    return toRight < toLeft ? right : left;
}

}  // namespace lab
