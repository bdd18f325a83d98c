// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading back what "Save samples..." writes (last_cycle.h): a header line that one of the
// plot modes writes, then one line per sample with its index counting from 0, for a timed
// mode its time in milliseconds first (never decreasing), and one whole number per trace
// (0 to 255, or 0 and 1 for a bit), or nothing where the board gave no value. Lines end in
// CR LF or LF; an empty last line is allowed. A file saved with values in volts has their
// columns after the counts ("AD0 (V)"): they are read past, the counts being the values.
// The result is a record as the mode's sweep keeps it, drawn, measured and saved again like
// one.
//
// What is read is capped: a file holds one sweep, so no more rows than the mode's sweep
// draws (at most 513, for "XY"), and no file larger than kMaxSamplesFileBytes, which holds
// such a sweep many times over. Anything else raises SamplesFileError, whose message names
// the file and, where one is at fault, the line:
//   "run.csv", line 7: "12a" in column "AD0" is not a whole number from 0 to 255

#include <cstddef>
#include <string>
#include <string_view>

#include "lab/last_cycle.h"
#include "messages/message.h"

namespace lab {

inline constexpr std::size_t kMaxSamplesFileBytes = 1024 * 1024;

class SamplesFileError : public messages::Error {
  public:
    using messages::Error::Error;
};

// The record in `text`, which came from the file `fileName` (for the messages).
SampleRecord ParseSamplesCsv(std::string_view text, const std::string& fileName);

// The record in the file at `path`, read as a stream. A last row without its line end that
// does not read (a row cut short) is left out.
SampleRecord ReadSamplesFile(const std::string& path);

class CsvLines;
// The record in the lines that `lines` gives from the header on.
SampleRecord ReadSamplesFrom(CsvLines& lines);

}  // namespace lab
