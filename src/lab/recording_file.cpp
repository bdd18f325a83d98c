// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/recording_file.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "lab/csv_lines.h"
#include "lab/plot_modes.h"
#include "lab/recording_rows.h"
#include "lab/samples_file.h"

namespace lab {
namespace {

// The columns of kRecordingLeadingColumns: clock time, elapsed, mode, index.
constexpr std::size_t kLeadingCount =
    static_cast<std::size_t>(std::ranges::count(kRecordingLeadingColumns, ',')) + 1;
// Also the bound that lets AddPlayedRow keep a value in a std::uint8_t.
constexpr int kMaxValue = 255;

// Reads the rows of a recording into sweeps.
class SweepReader {
  public:
    // The reader keeps a reference to `lines`, which must outlive it.
    SweepReader(std::vector<std::string_view> traceNames, CsvLines& lines)
        : traceNames_(std::move(traceNames)), lines_(lines) {}

    // A sweep's rows must follow one another with indices counting up from 0, and each 0 opens a
    // new sweep: 0, 1, 2, 0, 1 gives a sweep of three rows and one of two, while 0, 1, 3 fails at
    // the 3, where 2 belongs. The code after each fail relies on it not returning, as it goes on
    // to dereference `index`.
    void readRow(std::string_view line) {
        const std::vector<std::string_view> fields =
            lines_.fieldsOf(line, kLeadingCount + traceNames_.size());
        const double elapsed = elapsedOf(fields[1]);
        const PlotModeSpec& modeRow = modeOf(fields[2]);
        const std::optional<int> index = WholeNumber(fields[3]);
        // Comes before the check below, which then finds a sweep of 0 rows that index 0 fits.
        if (index == 0) begin(modeRow, elapsed);
        // The test for no sweep stands first because rowsOfSweep needs one. A change of mode
        // without a new index 0 fails here too.
        if (sweeps_.empty() || !index || *index != rowsOfSweep() ||
            sweeps_.back().record.mode != modeRow.caption)
            lines_.fail(Quoted(fields[3]) + " in column \"Index\" where " +
                        std::to_string(sweeps_.empty() ? 0 : rowsOfSweep()) + " belongs");
        if (*index >= std::min(modeRow.samples, modeRow.drawnSamples))
            lines_.fail("more rows than a sweep of " + Quoted(modeRow.caption) + " has");
        SampleRow row;
        // Times in a record count from the sweep's first row: in a sweep begun at 5000 ms, a row
        // at 5012.5 gets 12.5.
        row.timeMillis = elapsed - sweeps_.back().startMillis;
        row.index = *index;
        const int maxValue = modeRow.style == TraceStyle::BitSteps ? 1 : kMaxValue;
        for (std::size_t trace = 0; trace < traceNames_.size(); ++trace)
            row.traces[trace] =
                lines_.valueIn(fields[kLeadingCount + trace], traceNames_[trace], maxValue);
        sweeps_.back().record.rows.push_back(row);
    }

    // Moves the sweeps out, so it can be called only on a reader being given up.
    std::vector<RecordedSweep> sweeps() && { return std::move(sweeps_); }

  private:
    // Needs a sweep to have begun.
    int rowsOfSweep() const { return static_cast<int>(sweeps_.back().record.rows.size()); }

    void begin(const PlotModeSpec& modeRow, double elapsed) {
        sweeps_.push_back({EmptyRecordOf(modeRow), elapsed});
    }

    // The previous row's time goes along as the third argument; it carries over from one sweep to
    // the next, as begin does not reset it.
    double elapsedOf(std::string_view field) {
        lastElapsed_ = lines_.millisIn(field, "Elapsed (ms)", lastElapsed_);
        return lastElapsed_;
    }

    // Sweeps of different modes can share a recording only when their trace names equal the
    // header's, in the same order.
    const PlotModeSpec& modeOf(std::string_view caption) {
        const PlotModeSpec* modeRow = SpecOfCaption(caption);
        if (modeRow == nullptr || TraceNamesOf(EmptyRecordOf(*modeRow)) != traceNames_)
            lines_.fail(Quoted(caption) + " in column \"Mode\" is no plot mode of these traces");
        return *modeRow;
    }

    std::vector<std::string_view> traceNames_;
    CsvLines& lines_;
    std::vector<RecordedSweep> sweeps_;
    double lastElapsed_ = 0;
};

// The columns after the leading ones of a recording's header.
std::vector<std::string_view> TraceColumns(std::string_view header) {
    const std::vector<std::string_view> fields = Fields(header);
    // Needs a header that IsRecordingHeader accepts, since the iterator would otherwise step past
    // the end.
    return {fields.begin() + static_cast<std::ptrdiff_t>(kLeadingCount), fields.end()};
}

// Gives columns.size() when the name is absent, and the first match when it occurs twice.
std::size_t ColumnIndex(const std::vector<std::string_view>& columns, std::string_view name) {
    return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) -
                                    columns.begin());
}

std::string ColumnList(const std::vector<std::string_view>& columns) {
    std::string list;
    for (const std::string_view column : columns)
        list.append(list.empty() ? "" : ", ").append(Quoted(column));
    return list;
}

// Keeps the rows a microsecond or more after the one before.
void AddPlayedRow(PlayedColumn& played, std::optional<double> millis, int value) {
    if (millis) {
        // Times are compared in whole microseconds with the last row kept, not the last one read:
        // after 1.0001 ms, 1.0004 is dropped (both round to 1000) and 1.001 is kept. The value
        // goes with its time, so both lists stay the same length.
        if (!played.millis.empty() &&
            std::llround(*millis * 1000) <= std::llround(played.millis.back() * 1000))
            return;
        played.millis.push_back(*millis);
    }
    played.values.push_back(static_cast<std::uint8_t>(value));
}

}  // namespace

// The leading columns must end at a comma or the line's end, so a longer name in the last of them
// does not pass.
bool IsRecordingHeader(std::string_view headerLine) {
    return headerLine.substr(0, kRecordingLeadingColumns.size()) == kRecordingLeadingColumns &&
           (headerLine.size() == kRecordingLeadingColumns.size() ||
            headerLine[kRecordingLeadingColumns.size()] == ',');
}

std::vector<RecordedSweep> ParseRecordingCsv(std::string_view text, const std::string& fileName) {
    CsvLines lines(text, fileName);
    const std::string_view header = lines.next();
    if (!IsRecordingHeader(header))
        lines.fail("the header " + Quoted(header) + " is not one a recording has");
    SweepReader reader(TraceColumns(header), lines);
    lines.readRows([&reader](std::string_view line) { reader.readRow(line); });
    std::vector<RecordedSweep> sweeps = std::move(reader).sweeps();
    if (sweeps.empty()) lines.fail("the recording holds no sweep");
    return sweeps;
}

std::vector<RecordedSweep> ReadSweepsFile(const std::string& path) {
    const std::string text = ReadCappedFile(path, kMaxRecordingFileBytes, "recording");
    // The kind is known only from the header, so the file is read under the recording's limit
    // first and a samples file is held to its own below. This CsvLines is a throwaway; the parser
    // starts again from the first line.
    if (IsRecordingHeader(CsvLines(text, path).next())) return ParseRecordingCsv(text, path);
    if (text.size() > kMaxSamplesFileBytes)
        FailAsTooLarge(path, kMaxSamplesFileBytes, "samples file");
    std::vector<RecordedSweep> sweeps;
    // A samples file becomes a single sweep that starts at 0.
    sweeps.push_back({ParseSamplesCsv(text, path), 0});
    return sweeps;
}

PlayedColumn ReadPlayedColumn(const std::string& path, std::string_view column) {
    return ParsePlayedColumn(ReadCappedFile(path, kMaxRecordingFileBytes, "recording"), path,
                             column);
}

PlayedColumn ParsePlayedColumn(std::string_view text, const std::string& path,
                               std::string_view column) {
    CsvLines lines(text, path);
    const std::vector<std::string_view> columns = Fields(lines.next());
    const std::size_t wanted = ColumnIndex(columns, column);
    if (wanted == columns.size())
        throw SamplesFileError(QuotedName(path) + " has no column " + Quoted(column) +
                               "; its columns are " + ColumnList(columns));
    // "Elapsed (ms)" wins over "Time (ms)". With neither, timeColumn stays columns.size(), every
    // row is kept and `millis` stays empty.
    std::size_t timeColumn = ColumnIndex(columns, "Elapsed (ms)");
    if (timeColumn == columns.size()) timeColumn = ColumnIndex(columns, "Time (ms)");
    PlayedColumn played;
    while (!lines.atEnd()) {
        const std::string_view line = lines.next();
        // Only an empty last line ends the rows quietly; one further up goes to fieldsOf like any
        // row.
        if (line.empty() && lines.atEnd()) break;
        const std::vector<std::string_view> fields = lines.fieldsOf(line, columns.size());
        const int value = lines.valueIn(fields[wanted], column, kMaxValue);
        std::optional<double> millis;
        if (timeColumn != columns.size())
            millis = lines.millisIn(fields[timeColumn], columns[timeColumn]);
        AddPlayedRow(played, millis, value);
    }
    if (played.values.empty()) lines.fail("no rows to play");
    return played;
}

}  // namespace lab
