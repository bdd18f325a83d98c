// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/played_file.h"

#include <memory>
#include <utility>

#include "lab/played_column.h"

namespace board_panel {
namespace {

// A file this short is held whole: as fast as any, and independent of the file thereafter.
constexpr std::size_t kMostBlocksHeldWhole = 4;

// The played column's blocks, read from the open file as the board asks for them.
class FileBlocks : public board::PlayedBlocks {
  public:
    // Takes over the open file, so the trace that shares this object keeps the file available for
    // as long as it plays.
    explicit FileBlocks(lab::PlayedColumnFile file) : file_(std::move(file)) {}

    std::size_t blockCount() const override { return file_.blockCount(); }
    std::size_t rowsPerBlock() const override { return lab::kPlayedBlockRows; }
    std::size_t rowCount() const override { return file_.rows(); }
    bool timed() const override { return file_.timed(); }
    double firstMillisOf(std::size_t block) const override { return file_.firstMillisOf(block); }
    double lastMillis() const override { return file_.lastMillis(); }
    double secondLastMillis() const override { return file_.secondLastMillis(); }
    void read(std::size_t block, std::vector<double>& millis,
              std::vector<std::uint8_t>& values) override {
        // The moves replace whatever the caller's two vectors held; rows are never appended to
        // those of an earlier block.
        lab::PlayedColumn rows = file_.block(block);
        millis = std::move(rows.millis);
        values = std::move(rows.values);
    }

  private:
    lab::PlayedColumnFile file_;
};

}  // namespace

board::PlayedTrace ReadPlayedTrace(const std::string& path, const std::string& column,
                                   messages::Message& note) {
    lab::PlayedColumnFile file(path, column);
    // Taken before the branch below, which may move `file` away. With no note from the file, an
    // empty message overwrites what the caller passed in.
    note = file.note().value_or(messages::Message());
    // With the limit at 4, a file of 4 blocks is copied into memory below, and one of 5 is read
    // block by block.
    if (file.blockCount() > kMostBlocksHeldWhole)
        return board::PlayedTrace(std::make_shared<FileBlocks>(std::move(file)));
    lab::PlayedColumn whole;
    // Blocks are appended in file order to both vectors alike, so a time and its value keep the
    // same index. A file of no blocks gives a trace of two empty vectors.
    for (std::size_t i = 0; i < file.blockCount(); ++i) {
        lab::PlayedColumn block = file.block(i);
        whole.millis.insert(whole.millis.end(), block.millis.begin(), block.millis.end());
        whole.values.insert(whole.values.end(), block.values.begin(), block.values.end());
    }
    return board::PlayedTrace(std::move(whole.millis), std::move(whole.values));
}

board::PlayedTrace ReadPlayedTraceNotedInEnglish(const std::string& path, const std::string& column,
                                                 std::string& note) {
    messages::Message noted;
    board::PlayedTrace trace = ReadPlayedTrace(path, column, noted);
    // Reached only when the read succeeded; if it throws, the caller's `note` stays as it was.
    note = noted.text();
    return trace;
}

}  // namespace board_panel
