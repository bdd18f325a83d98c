// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/recording_reader.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "lab/csv_lines.h"
#include "lab/plot_modes.h"
#include "lab/recording_rows.h"
#include "lab/samples_file.h"

namespace lab {
namespace {

// The columns of kRecordingLeadingColumns: clock time, elapsed, mode, index.
constexpr std::size_t kLeadingCount =
    static_cast<std::size_t>(std::ranges::count(kRecordingLeadingColumns, ',')) + 1;
constexpr messages::Pattern kTooManyRows =
    KESTRUM_MESSAGE("lab", "more rows than a sweep of %1 has");
constexpr messages::Pattern kNoModeOfTraces =
    KESTRUM_MESSAGE("lab", "%1 in column \"Mode\" is no plot mode of these traces");
constexpr messages::Pattern kNotRecordingHeader =
    KESTRUM_MESSAGE("lab", "the header %1 is not one a recording has");
constexpr messages::Pattern kNoSweep = KESTRUM_MESSAGE("lab", "the recording holds no sweep");

// The names must match in number and in order: "AD1", "AD0" is not the same as "AD0", "AD1".
bool SameNames(const std::vector<std::string_view>& names, const std::vector<std::string>& kept) {
    return std::ranges::equal(names, kept);
}

// Reads the rows of a recording into sweeps; with `keepEarlier` false only the sweep being
// read is kept (what the rows before it must agree with), so that a pass over a whole
// recording takes no more memory than one sweep.
class SweepReader {
  public:
    // `voltColumns` follow the traces' counts; they are read past, the counts being the values.
    SweepReader(const std::vector<std::string>& traceNames, std::size_t voltColumns,
                CsvLines& lines, bool keepEarlier)
        : traceNames_(traceNames),
          voltColumns_(voltColumns),
          lines_(lines),
          keepEarlier_(keepEarlier) {}

    // Reads one row; true when it began a sweep.
    bool readRow(std::string_view line) {
        // The count covers the volts columns too: two traces recorded in volts make 4 + 2 + 2 = 8
        // fields.
        const std::vector<std::string_view> fields =
            lines_.fieldsOf(line, kLeadingCount + traceNames_.size() + voltColumns_);
        const double elapsed = elapsedOf(fields[1]);
        const PlotModeTraits& modeRow = modeOf(fields[2]);
        const std::optional<int> index = WholeNumber(fields[3]);
        // This comes before the check below: a new sweep has no rows yet, so index 0 is then the
        // one in turn. An index of 0 begins a sweep even when the one before it was short.
        if (index == 0) begin(modeRow, elapsed);
        // The order of the tests matters: the first keeps back() off an empty list and the second
        // keeps an unreadable index from being dereferenced. After rows 0, 1 and 2 only index 3
        // passes here. A mode that changes within a sweep ends in the same message.
        if (sweeps_.empty() || !index || *index != rowsOfSweep() ||
            sweeps_.back().record.mode != modeRow.caption)
            lines_.fail(messages::Message(
                kIndexNotInTurn,
                {Quoted(fields[3]), std::to_string(sweeps_.empty() ? 0 : rowsOfSweep())}));
        // The index equals the number of rows already held, so this caps the rows too: with a
        // limit of 513 the last index taken is 512.
        if (*index >= std::min(modeRow.samples, modeRow.drawnSamples))
            lines_.fail(messages::Message(kTooManyRows, {Quoted(modeRow.caption)}));
        SampleRow row;
        // A sweep whose first row is at 1200 ms gives its row at 1250 ms the time 50.
        row.timeMillis = elapsed - sweeps_.back().startMillis;
        row.index = *index;
        const int maxValue = modeRow.style == TraceStyle::BitSteps ? 1 : kLargestFieldValue;
        // modeOf() has matched traceNames_ with the traces of a mode, so each trace here has its
        // place in the row. The volts fields lie beyond the last one read.
        for (std::size_t trace = 0; trace < traceNames_.size(); ++trace) {
            const std::optional<int> value =
                lines_.answerIn(fields[kLeadingCount + trace], traceNames_[trace], maxValue);
            // An empty field is stored as 0, and only its bit in `unanswered` tells it from a 0
            // that the board gave.
            row.traces[trace] = value.value_or(0);
            row.unanswered.set(trace, !value);
        }
        sweeps_.back().record.rows.push_back(row);
        return index == 0;
    }

    // Moves the sweeps out, so it is called on std::move(reader), which is not to be read with
    // afterwards.
    std::vector<RecordedSweep> sweeps() && { return std::move(sweeps_); }

  private:
    // Needs a sweep to have begun; readRow() tests for that first.
    int rowsOfSweep() const { return static_cast<int>(sweeps_.back().record.rows.size()); }

    // Clearing first keeps at most one sweep in memory when the earlier ones are not wanted.
    void begin(const PlotModeTraits& modeRow, double elapsed) {
        if (!keepEarlier_) sweeps_.clear();
        sweeps_.push_back({EmptyRecordOf(modeRow), elapsed});
    }

    // The time before is carried over from sweep to sweep, since the elapsed time counts through
    // the whole recording.
    double elapsedOf(std::string_view field) {
        lastElapsed_ = lines_.millisIn(field, "Elapsed (ms)", lastElapsed_);
        return lastElapsed_;
    }

    // Finds the mode by its caption, then compares the traces an empty record of it has with those
    // in the header. The names are views, used only within the condition, while the temporary
    // record lives.
    const PlotModeTraits& modeOf(std::string_view caption) {
        const PlotModeTraits* modeRow = TraitsOfCaption(caption);
        if (modeRow == nullptr || !SameNames(TraceNamesOf(EmptyRecordOf(*modeRow)), traceNames_))
            lines_.fail(messages::Message(kNoModeOfTraces, {Quoted(caption)}));
        return *modeRow;
    }

    // The names and the lines are held by reference, so both must outlive the reader.
    const std::vector<std::string>& traceNames_;
    std::size_t voltColumns_;
    CsvLines& lines_;
    bool keepEarlier_;
    std::vector<RecordedSweep> sweeps_;
    double lastElapsed_ = 0;
};

// The columns after the leading ones of a recording's header.
std::vector<std::string> TraceColumns(std::string_view header) {
    const std::vector<std::string_view> fields = Fields(header);
    return {fields.begin() + static_cast<std::ptrdiff_t>(std::min(kLeadingCount, fields.size())),
            fields.end()};
}

// The columns of volts after the traces' counts: each trace's "<name> (V)", in their order,
// for all of the traces or none.
std::size_t VoltColumnsOf(const std::vector<std::string>& columns) {
    // "AD0,AD1,AD0 (V),AD1 (V)" gives 2 volts and 2 traces and returns 2. "AD0,AD1,AD0 (V)" gives
    // 1 and 2 and returns 0, so all three stay trace names, for modeOf() to compare with the
    // modes.
    const auto volts = static_cast<std::size_t>(
        std::count_if(columns.begin(), columns.end(),
                      [](const std::string& column) { return column.ends_with(" (V)"); }));
    const std::size_t traces = columns.size() - volts;
    if (volts != traces) return 0;
    for (std::size_t i = 0; i < volts; ++i)
        if (columns[traces + i] != VoltColumnName(columns[i])) return 0;
    return volts;
}

struct RecordingColumns {
    std::vector<std::string> traceNames;
    std::size_t voltColumns = 0;
};

// Reads a recording's header; raises when the line is none.
RecordingColumns RecordingColumnsOf(CsvLines& lines) {
    const std::string header(lines.next());
    if (!IsRecordingHeader(header))
        lines.fail(messages::Message(kNotRecordingHeader, {Quoted(header)}));
    std::vector<std::string> columns = TraceColumns(header);
    const std::size_t volts = VoltColumnsOf(columns);
    // The volts columns come last, so shortening the list drops just those.
    columns.resize(columns.size() - volts);
    return {std::move(columns), volts};
}

}  // namespace

bool IsRecordingHeader(std::string_view headerLine) {
    // A shorter line fails the first comparison, so the character after the prefix is looked at
    // only where there is one. "Index,AD0" passes, "Indexes" does not.
    return headerLine.substr(0, kRecordingLeadingColumns.size()) == kRecordingLeadingColumns &&
           (headerLine.size() == kRecordingLeadingColumns.size() ||
            headerLine[kRecordingLeadingColumns.size()] == ',');
}

std::vector<RecordedSweep> ParseRecordingCsv(std::string_view text, const std::string& fileName) {
    TextLines source(text);
    CsvLines lines(source, fileName);
    const RecordingColumns columns = RecordingColumnsOf(lines);
    SweepReader reader(columns.traceNames, columns.voltColumns, lines, true);
    // A last row without its line end is dropped even if it would read: "25" may be the start of
    // "255".
    lines.readRows([&reader](std::string_view line) { reader.readRow(line); },
                   CsvLines::LastLine::AlwaysCut);
    std::vector<RecordedSweep> sweeps = std::move(reader).sweeps();
    if (sweeps.empty()) lines.fail(messages::Message(kNoSweep));
    return sweeps;
}

SweepsFile::SweepsFile(const std::string& path) : path_(path) {
    file_.emplace(OpenCsvFile(path));
    FileLines source(*file_);
    CsvLines lines(source, path_);
    // peek() leaves the header in place, as both ReadSamplesFrom() and RecordingColumnsOf() take
    // it with next().
    if (!IsRecordingHeader(lines.peek())) {
        // The size limit is for samples files alone, whose rows all stay in memory.
        if (file_->size() > kMaxSamplesFileBytes) FailAsTooLarge(path, kMaxSamplesFileBytes);
        samples_ = RecordedSweep{ReadSamplesFrom(lines), 0};
        note_ = lines.note();
        file_.reset();
        return;
    }
    RecordingColumns columns = RecordingColumnsOf(lines);
    traceNames_ = std::move(columns.traceNames);
    voltColumns_ = columns.voltColumns;
    // This pass only checks the rows and finds the starts, so the reader drops each sweep when the
    // next begins.
    SweepReader reader(traceNames_, voltColumns_, lines, false);
    lines.readRows(
        [&](std::string_view line) {
            const Start start{lines.offsetOfCurrent(), lines.lineNumber() - 1};
            if (reader.readRow(line)) starts_.push_back(start);
            // Moves on only after a row was accepted, so a row cut short stays outside the last
            // sweep.
            end_ = lines.offsetOfNext();
        },
        CsvLines::LastLine::AlwaysCut);
    if (starts_.empty()) lines.fail(messages::Message(kNoSweep));
    note_ = lines.note();
}

RecordedSweep SweepsFile::sweep(std::size_t index) {
    if (samples_) return *samples_;
    // at() throws std::out_of_range for an index past the last sweep; a samples file gives its one
    // sweep whatever the index.
    const Start& start = starts_.at(index);
    // With starts at 60 and 400 and the end at 900, sweep 0 is read from 60 up to 400 and sweep 1
    // from 400 up to 900.
    const std::uint64_t limit = index + 1 < starts_.size() ? starts_[index + 1].offset : end_;
    FileLines source(*file_, start.offset);
    CsvLines lines(source, path_, start.lineNumber);
    SweepReader reader(traceNames_, voltColumns_, lines, true);
    while (!lines.atEnd() && lines.offsetOfNext() < limit)
        reader.readRow(lines.next());
    std::vector<RecordedSweep> sweeps = std::move(reader).sweeps();
    // The range held exactly one sweep when the file was opened, so any other number means that
    // the contents differ now.
    if (sweeps.size() != 1) lines.fail(messages::Message(kFileChanged));
    return std::move(sweeps.front());
}

std::vector<RecordedSweep> ReadSweepsFile(const std::string& path) {
    // A recording is read twice here, once on opening and once sweep by sweep. The file's note is
    // not passed on.
    SweepsFile file(path);
    std::vector<RecordedSweep> sweeps;
    for (std::size_t i = 0; i < file.count(); ++i)
        sweeps.push_back(file.sweep(i));
    return sweeps;
}

}  // namespace lab
