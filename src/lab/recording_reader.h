// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading back what a recording of plot sweeps wrote (recording_rows.h): the header
// "Clock time,Elapsed (ms),Mode,Index" and the traces of a mode, then rows whose index
// counts from 0 in each sweep; a row of index 0 begins the next sweep. Each sweep becomes a
// record as the mode's sweep keeps it, its times counting from its own first row, to be
// shown one at a time. "Open samples..." takes both kinds of file (SweepsFile). A recording
// in volts has a column "<trace> (V)" after the counts for each trace: it is read by its counts.
//
// A recording is read as a stream and kept as an index of where its sweeps begin, each read
// again from the file when it is wanted: a recording of any size the disk holds opens in
// little memory. The recorder ends every row with its line end, so a last row without one
// is a row that a crash cut short: it is left out, and the note says so. Anything else that
// does not read raises SamplesFileError, naming the file and, where one is at fault, the
// line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/input_file.h"
#include "lab/last_cycle.h"
#include "messages/message.h"

namespace lab {

struct RecordedSweep {
    SampleRecord record;
    double startMillis = 0;  // the "Elapsed (ms)" of its first row
};

bool IsRecordingHeader(std::string_view headerLine);

// Every sweep of a recording's text (for tests and small texts: all of them in memory).
std::vector<RecordedSweep> ParseRecordingCsv(std::string_view text, const std::string& fileName);

// The sweeps of a samples file (its one) or of a recording, for "Open samples...". Opening
// reads the file through once, checking every row and noting where each sweep begins;
// sweep() reads that sweep again from the file, which stays open.
class SweepsFile {
  public:
    explicit SweepsFile(const std::string& path);

    std::size_t count() const { return samples_ ? 1 : starts_.size(); }
    // Raises SamplesFileError should the file have changed since it was opened.
    RecordedSweep sweep(std::size_t index);
    // Why the last row was left out ("<file>", line <n>: the last row is cut short and was
    // left out), or nothing.
    const std::optional<messages::Message>& note() const { return note_; }

  private:
    struct Start {
        std::uint64_t offset;  // of the row that begins the sweep
        int lineNumber;        // of the line before it
    };

    std::string path_;
    std::optional<files::InputFile> file_;
    std::vector<std::string> traceNames_;
    std::size_t voltColumns_ = 0;  // after the counts, read past
    std::vector<Start> starts_;
    std::uint64_t end_ = 0;  // just after the last row taken
    std::optional<RecordedSweep> samples_;
    std::optional<messages::Message> note_;
};

// All sweeps of the file at `path` in memory (for tests and small files).
std::vector<RecordedSweep> ReadSweepsFile(const std::string& path);

}  // namespace lab
