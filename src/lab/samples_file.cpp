// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/samples_file.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "lab/csv_lines.h"
#include "lab/plot_modes.h"

namespace lab {
namespace {

constexpr messages::Pattern kTooManyRows =
    KESTRUM_MESSAGE("lab", "more rows than a sweep of %1 has (%2)");
constexpr messages::Pattern kNotSamplesHeader =
    KESTRUM_MESSAGE("lab", "the header %1 is not one that \"Save samples...\" writes");

// A null modeRow means that no plot mode writes the header.
struct HeaderMode {
    const PlotModeTraits* modeRow = nullptr;
    int voltColumns = 0;  // after the counts, read past: the counts are the values
};

// Any reference names the volts columns alike.
constexpr ValueScale kAnyVolts{1.0};

// Builds the header each mode would write, first without volts and then with them, and takes the
// first that equals the line exactly. A change to what SamplesCsvHeader() writes therefore changes
// what can be read back.
HeaderMode ModeOfHeader(std::string_view header) {
    for (const PlotMode mode : kAllPlotModes) {
        const PlotModeTraits& modeRow = TraitsOf(mode);
        const SampleRecord record = EmptyRecordOf(modeRow);
        if (SamplesCsvHeader(record) == header) return {&modeRow, 0};
        const int voltColumns = VoltTraceCount(record, kAnyVolts);
        if (voltColumns > 0 && SamplesCsvHeader(record, kAnyVolts) == header)
            return {&modeRow, voltColumns};
    }
    return {};
}

// Reads the sample rows after the header into `record`.
class RowReader {
  public:
    // The columns are the index, the time for a timed mode, the counts and the volts: a timed mode
    // with two traces saved in volts has 2 + 2 + 2 = 6. The record is filled in place and must
    // outlive the reader.
    RowReader(const PlotModeTraits& modeRow, SampleRecord& record, CsvLines& lines, int voltColumns)
        : record_(record),
          lines_(lines),
          maxRows_(std::min(modeRow.samples, modeRow.drawnSamples)),
          maxValue_(modeRow.style == TraceStyle::BitSteps ? 1 : kLargestFieldValue),
          columns_(
              static_cast<std::size_t>((record.timed ? 2 : 1) + record.traceCount + voltColumns)) {}

    void readRow(std::string_view line) {
        const int index = static_cast<int>(record_.rows.size());
        // Tested before the fields are read, so a surplus row is reported as one too many whatever
        // it holds.
        if (index >= maxRows_)
            lines_.fail(
                messages::Message(kTooManyRows, {Quoted(record_.mode), std::to_string(maxRows_)}));
        const std::vector<std::string_view> fields = lines_.fieldsOf(line, columns_);
        SampleRow row;
        std::size_t field = 0;
        // `field` moves along as the columns are taken, so the order of these reads is the order
        // in the file: time, index, counts.
        if (record_.timed) row.timeMillis = time(fields[field++]);
        row.index = indexOf(fields[field++], index);
        for (std::size_t trace = 0; trace < static_cast<std::size_t>(record_.traceCount); ++trace) {
            const std::optional<int> value =
                lines_.answerIn(fields[field++], record_.traceNames[trace], maxValue_);
            // An empty field becomes 0 with its bit set, which keeps it apart from a measured 0.
            row.traces[trace] = value.value_or(0);
            row.unanswered.set(trace, !value);
        }
        // Added only once the whole row has read, so a row that fails leaves the record as it was,
        // as leaving out a last row cut short requires.
        record_.rows.push_back(row);
    }

  private:
    double time(std::string_view field) {
        // The first row is read against 0, each later one against the time of the row before.
        return lines_.millisIn(field, "Time (ms)",
                               record_.rows.empty() ? 0 : record_.rows.back().timeMillis);
    }

    int indexOf(std::string_view field, int expected) {
        const std::optional<int> index = WholeNumber(field);
        if (!index || *index != expected)
            lines_.fail(
                messages::Message(kIndexNotInTurn, {Quoted(field), std::to_string(expected)}));
        return *index;
    }

    SampleRecord& record_;
    CsvLines& lines_;
    int maxRows_;
    int maxValue_;
    std::size_t columns_;
};

}  // namespace

// Takes the lines from the header on, so the caller may have peeked at the header but not taken
// it.
SampleRecord ReadSamplesFrom(CsvLines& lines) {
    const std::string header(lines.next());
    const HeaderMode found = ModeOfHeader(header);
    if (found.modeRow == nullptr)
        lines.fail(messages::Message(kNotSamplesHeader, {Quoted(header)}));
    SampleRecord record = EmptyRecordOf(*found.modeRow);
    RowReader rows(*found.modeRow, record, lines, found.voltColumns);
    lines.readRows([&rows](std::string_view line) { rows.readRow(line); });
    return record;
}

SampleRecord ParseSamplesCsv(std::string_view text, const std::string& fileName) {
    TextLines source(text);
    CsvLines lines(source, fileName);
    return ReadSamplesFrom(lines);
}

SampleRecord ReadSamplesFile(const std::string& path) {
    files::InputFile file = OpenCsvFile(path);
    // Checked before any line is read; a file of exactly the limit is still accepted.
    if (file.size() > kMaxSamplesFileBytes) FailAsTooLarge(path, kMaxSamplesFileBytes);
    FileLines source(file);
    CsvLines lines(source, path);
    return ReadSamplesFrom(lines);
}

}  // namespace lab
