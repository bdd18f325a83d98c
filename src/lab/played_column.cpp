// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/played_column.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "lab/csv_lines.h"
#include "lab/recording_reader.h"
#include "lab/samples_file.h"

namespace lab {
namespace {

// Turns each CSV row into a value and an optional time, by a layout taken from the header, and
// keeps the rows that PlayedAfter accepts. The PlayedColumnFile constructor does this once to
// check the file and index where blocks begin; block() does it again from an indexed offset, with
// the layout and the last played time restored from members. Both passes must filter alike, or a
// block would not match the counts and times found at opening. ReadPlayedColumn joins the blocks,
// while ParsePlayedColumn runs the same helpers over text in memory without an index.
constexpr messages::Pattern kNoSuchColumn =
    KESTRUM_MESSAGE("lab", "%1 has no column %2; its columns are %3");
constexpr messages::Pattern kNoRows = KESTRUM_MESSAGE("lab", "no rows to play");

// Gives columns.size() when no column has the name, which the callers test as "not found"; among
// columns of the same name the first wins.
std::size_t ColumnIndex(const std::vector<std::string>& columns, std::string_view name) {
    return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) -
                                    columns.begin());
}

std::string ColumnList(const std::vector<std::string>& columns) {
    std::string list;
    for (const std::string& column : columns)
        list.append(list.empty() ? "" : ", ").append(Quoted(column));
    return list;
}

// Where the played column and its times stand in a file's rows, from its header.
struct PlayedLayout {
    std::size_t wanted = 0;
    std::size_t timeColumn = 0;  // `columns` when the file has no times
    std::size_t columns = 0;
    std::string timeName;
    bool recording = false;

    bool timed() const { return timeColumn != columns; }
    CsvLines::LastLine lastLine() const {
        return recording ? CsvLines::LastLine::AlwaysCut : CsvLines::LastLine::ReadWhenWhole;
    }
};

// The layout that the header, the next line of `lines`, gives.
PlayedLayout ReadPlayedLayout(CsvLines& lines, const std::string& path, std::string_view column) {
    const std::string header(lines.next());
    PlayedLayout layout;
    layout.recording = IsRecordingHeader(header);
    std::vector<std::string> names;
    for (const std::string_view name : Fields(header))
        names.emplace_back(name);
    layout.columns = names.size();
    layout.wanted = ColumnIndex(names, column);
    if (layout.wanted == layout.columns)
        throw SamplesFileError(messages::Message(
            kNoSuchColumn, {QuotedName(path), Quoted(column), ColumnList(names)}));
    // A header with both time columns is timed by "Elapsed (ms)"; with neither, timeColumn equals
    // columns and timed() is false.
    layout.timeColumn = ColumnIndex(names, "Elapsed (ms)");
    if (layout.timeColumn == layout.columns) layout.timeColumn = ColumnIndex(names, "Time (ms)");
    if (layout.timed()) layout.timeName = names[layout.timeColumn];
    return layout;
}

// One row's value and time, read as the layout says.
struct PlayedRow {
    std::optional<double> millis;
    int value = 0;
    bool answered = true;  // false where the field is empty: the board gave no value there
};

PlayedRow ReadPlayedRow(CsvLines& lines, const PlayedLayout& layout, std::string_view column,
                        std::string_view line) {
    const std::vector<std::string_view> fields = lines.fieldsOf(line, layout.columns);
    PlayedRow row;
    // Returning here leaves millis empty, so the time of a row without a value is neither parsed
    // nor checked.
    if (fields[layout.wanted].empty()) {
        row.answered = false;
        return row;
    }
    row.value = lines.valueIn(fields[layout.wanted], column, kLargestFieldValue);
    if (layout.timed()) row.millis = lines.millisIn(fields[layout.timeColumn], layout.timeName);
    return row;
}

// Whether `row` is played after one at `previous`: it holds a value and comes a microsecond
// or more later.
bool PlayedAfter(const PlayedRow& row, std::optional<double> previous) {
    const std::optional<double>& millis = row.millis;
    if (!row.answered) return false;
    // Both times are rounded to whole microseconds before they are compared: after 1.000 ms, a row
    // at 1.0004 ms rounds to 1000 and is passed over, one at 1.0006 ms rounds to 1001 and is
    // played. Without a time on either side (the first row, or a file without times) the row is
    // played.
    return !millis || !previous || std::llround(*millis * 1000) > std::llround(*previous * 1000);
}

void AddPlayedRow(PlayedColumn& played, const PlayedRow& row) {
    // A time is added only for a timed row, so millis is either empty or runs parallel to values.
    if (row.millis) played.millis.push_back(*row.millis);
    played.values.push_back(static_cast<std::uint8_t>(row.value));
}

}  // namespace
PlayedColumnFile::PlayedColumnFile(const std::string& path, std::string_view column)
    : path_(path), column_(column) {
    file_.emplace(OpenCsvFile(path));
    FileLines source(*file_);
    CsvLines lines(source, path_);
    const PlayedLayout layout = ReadPlayedLayout(lines, path_, column_);
    wanted_ = layout.wanted;
    timeColumn_ = layout.timeColumn;
    columns_ = layout.columns;
    timeName_ = layout.timeName;
    timed_ = layout.timed();
    recording_ = layout.recording;
    std::optional<double> previous;
    lines.readRows(
        [&](std::string_view line) {
            const std::uint64_t offset = lines.offsetOfCurrent();
            const PlayedRow row = ReadPlayedRow(lines, layout, column_, line);
            if (!PlayedAfter(row, previous)) return;
            // rows_ counts played rows only, so blocks start at played rows 0, 4096, 8192 and so
            // on, however many rows are passed over between them. This must come before previous
            // is updated below: block() needs the time of the row before to judge its first row
            // again.
            if (rows_ % kPlayedBlockRows == 0)
                starts_.push_back(
                    {offset, lines.lineNumber() - 1, previous, row.millis.value_or(0)});
            if (row.millis) {
                // With a single played row there is no earlier time, and secondLastMillis_ keeps
                // its 0.
                if (previous) secondLastMillis_ = *previous;
                lastMillis_ = *row.millis;
            }
            previous = row.millis;
            ++rows_;
            // Moves only with a played row, so the last block ends there and never reads what
            // follows, such as a recording's cut last line.
            end_ = lines.offsetOfNext();
        },
        layout.lastLine());
    if (rows_ == 0) lines.fail(messages::Message(kNoRows));
    note_ = lines.note();
}

PlayedColumn PlayedColumnFile::block(std::size_t index) {
    // An index not below blockCount() makes at() throw std::out_of_range.
    const Start& start = starts_.at(index);
    // A block runs up to the byte where the next one starts, so rows passed over in between are
    // read and dropped again at its end. With 5000 played rows there are two blocks, and the
    // second, bounded by end_, holds 904.
    const std::uint64_t limit = index + 1 < starts_.size() ? starts_[index + 1].offset : end_;
    FileLines source(*file_, start.offset);
    CsvLines lines(source, path_, start.lineNumber);
    // Reading starts beyond the header here, so the layout is rebuilt from what the constructor
    // kept.
    PlayedLayout layout;
    layout.wanted = wanted_;
    layout.timeColumn = timeColumn_;
    layout.columns = columns_;
    layout.timeName = timeName_;
    layout.recording = recording_;
    PlayedColumn played;
    std::optional<double> previous = start.previousMillis;
    // The atEnd() test ends the loop if the file has become shorter than the indexed limit.
    while (!lines.atEnd() && lines.offsetOfNext() < limit) {
        const PlayedRow row = ReadPlayedRow(lines, layout, column_, lines.next());
        if (!PlayedAfter(row, previous)) continue;
        AddPlayedRow(played, row);
        previous = row.millis;
    }
    // A block is indexed only once a row of it is played, so finding none means the file no longer
    // holds what was indexed.
    if (played.values.empty()) lines.fail(messages::Message(kFileChanged));
    return played;
}

// Goes through the file twice, once to index it and once block by block.
PlayedColumn ReadPlayedColumn(const std::string& path, std::string_view column) {
    PlayedColumnFile file(path, column);
    PlayedColumn all;
    for (std::size_t i = 0; i < file.blockCount(); ++i) {
        PlayedColumn block = file.block(i);
        all.millis.insert(all.millis.end(), block.millis.begin(), block.millis.end());
        all.values.insert(all.values.end(), block.values.begin(), block.values.end());
    }
    return all;
}

// Needs one pass only, as the rows are kept at once; the previous time is that of the last row
// played, not of the last row read.
PlayedColumn ParsePlayedColumn(std::string_view text, const std::string& fileName,
                               std::string_view column) {
    TextLines source(text);
    CsvLines lines(source, fileName);
    const PlayedLayout layout = ReadPlayedLayout(lines, fileName, column);
    PlayedColumn played;
    std::optional<double> previous;
    lines.readRows(
        [&](std::string_view line) {
            const PlayedRow row = ReadPlayedRow(lines, layout, column, line);
            if (!PlayedAfter(row, previous)) return;
            AddPlayedRow(played, row);
            previous = row.millis;
        },
        layout.lastLine());
    if (played.values.empty()) lines.fail(messages::Message(kNoRows));
    return played;
}

}  // namespace lab
