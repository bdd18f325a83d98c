// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading back what a recording of plot sweeps wrote (recording_rows.h): the header
// "Clock time,Elapsed (ms),Mode,Index" and the traces of a mode, then rows whose index
// counts from 0 in each sweep; a row of index 0 begins the next sweep. Each sweep becomes a
// record as the mode's sweep keeps it, its times counting from its own first row, to be
// shown one at a time. "Open samples..." takes both kinds of file (ReadSweepsFile).
//
// And one column of any of our CSV files (a samples file, a recording of sweeps or of the
// readout) with its times, for the virtual board to play (ReadPlayedColumn).
//
// Anything else raises SamplesFileError, naming the file and, where one is at fault, the line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lab/last_cycle.h"

namespace lab {

// An hour of "AD0" at full speed is more than this; a recording that large is opened in a
// spreadsheet, not here.
inline constexpr std::size_t kMaxRecordingFileBytes = 64 * 1024 * 1024;

struct RecordedSweep {
    SampleRecord record;
    double startMillis = 0;  // the "Elapsed (ms)" of its first row
};

bool IsRecordingHeader(std::string_view headerLine);

std::vector<RecordedSweep> ParseRecordingCsv(std::string_view text, const std::string& fileName);

// The sweeps of the file at `path`: a samples file's one, or a recording's.
std::vector<RecordedSweep> ReadSweepsFile(const std::string& path);

struct PlayedColumn {
    std::vector<double> millis;  // rising; empty when the file has no times
    std::vector<std::uint8_t> values;
};

// The column named `column` of the file at `path`, with the times of a timed mode's
// "Time (ms)" or a recording's "Elapsed (ms)". Rows whose time is not a microsecond after
// the one before (samples taken faster than that) are passed over, and so are rows whose
// field of the column is empty (the board gave no value there).
PlayedColumn ReadPlayedColumn(const std::string& path, std::string_view column);
// The same from `text`, which came from the file `fileName` (for the messages).
PlayedColumn ParsePlayedColumn(std::string_view text, const std::string& fileName,
                               std::string_view column);

}  // namespace lab
