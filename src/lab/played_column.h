// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One column of any of our CSV files (a samples file, a recording of sweeps or of the
// readout) with its times, for the virtual board to play.
//
// The file is read as a stream and kept as an index of where its blocks of rows begin, each
// read again from the file when it is wanted: a file of any size the disk holds opens in
// little memory. A recording's last row without its line end is a row that a crash cut
// short: it is left out, and the note says so. Anything else that does not read raises
// SamplesFileError, naming the file and, where one is at fault, the line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/input_file.h"
#include "messages/message.h"

namespace lab {

struct PlayedColumn {
    std::vector<double> millis;  // rising; empty when the file has no times
    std::vector<std::uint8_t> values;
};

// The rows a block of a played column holds (the last block may hold fewer).
inline constexpr std::size_t kPlayedBlockRows = 4096;

// The column named `column` of the file at `path`, with the times of a timed mode's
// "Time (ms)" or a recording's "Elapsed (ms)". Rows whose time is not a microsecond after
// the one before (samples taken faster than that) are passed over, and so are rows whose
// field of the column is empty (the board gave no value there). Opening reads the file
// through once, checking every row and noting where each block of kPlayedBlockRows rows
// played begins; block() reads that block again from the file, which stays open.
class PlayedColumnFile {
  public:
    PlayedColumnFile(const std::string& path, std::string_view column);

    bool timed() const { return timed_; }
    std::size_t rows() const { return rows_; }
    std::size_t blockCount() const { return starts_.size(); }
    // The times of each block's first row, of the last row and of the one before it (timed
    // files).
    double firstMillisOf(std::size_t block) const { return starts_.at(block).firstMillis; }
    double lastMillis() const { return lastMillis_; }
    double secondLastMillis() const { return secondLastMillis_; }
    // Raises SamplesFileError should the file have changed since it was opened.
    PlayedColumn block(std::size_t index);
    const std::optional<messages::Message>& note() const { return note_; }

  private:
    struct Start {
        std::uint64_t offset;                  // of the block's first row
        int lineNumber;                        // of the line before it
        std::optional<double> previousMillis;  // of the row played before it
        double firstMillis;
    };

    std::string path_;
    std::optional<files::InputFile> file_;
    std::size_t wanted_ = 0;      // the column's place in a row
    std::size_t timeColumn_ = 0;  // the times' place, or the count of columns for none
    std::size_t columns_ = 0;
    std::string column_;
    std::string timeName_;
    bool timed_ = false;
    bool recording_ = false;
    std::size_t rows_ = 0;
    std::vector<Start> starts_;
    std::uint64_t end_ = 0;
    double lastMillis_ = 0;
    double secondLastMillis_ = 0;
    std::optional<messages::Message> note_;
};

// The whole column in memory (for tests and small files).
PlayedColumn ReadPlayedColumn(const std::string& path, std::string_view column);
// The same from `text`, which came from the file `fileName` (for the messages).
PlayedColumn ParsePlayedColumn(std::string_view text, const std::string& fileName,
                               std::string_view column);

}  // namespace lab
