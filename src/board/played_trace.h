// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recorded signal that the board plays on an analogue input instead of its model, over and
// over at the pace it was recorded: each value holds from its own time until the next one's,
// and the last one for as long as the one before it lasted, so that a loop of a periodic
// signal keeps its period. Rows without times play one a millisecond, like the waveform.
//
// A short trace is held whole; a long one (a recording of hours) stays where it is kept and
// is read a block of rows at a time as the play reaches it (PlayedBlocks), so that it takes
// the memory of one block however long it is.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "board/clock.h"

namespace board {

// The rows of a long trace, in blocks read when asked for. Every block but the last holds
// the same number of rows.
class PlayedBlocks {
  public:
    virtual ~PlayedBlocks() = default;
    virtual std::size_t blockCount() const = 0;
    virtual std::size_t rowsPerBlock() const = 0;
    virtual std::size_t rowCount() const = 0;
    virtual bool timed() const = 0;
    // The time of each block's first row, of the last row and of the one before it (of a
    // timed trace), in ms.
    virtual double firstMillisOf(std::size_t block) const = 0;
    virtual double lastMillis() const = 0;
    virtual double secondLastMillis() const = 0;
    // The rows of `block`: their times (rising; none for an untimed trace) and values. May
    // raise std::exception (a file that went away); the trace then holds what it had.
    virtual void read(std::size_t block, std::vector<double>& millis,
                      std::vector<std::uint8_t>& values) = 0;
};

class PlayedTrace {
  public:
    // `millis` empty or as long as `values`, rising; at least one value. Raises
    // std::invalid_argument otherwise.
    PlayedTrace(std::vector<double> millis, std::vector<std::uint8_t> values);
    // A trace read from `blocks` as it plays; raises std::invalid_argument for no rows.
    explicit PlayedTrace(std::shared_ptr<PlayedBlocks> blocks);

    std::uint8_t at(Micros t) const;
    Micros period() const { return period_; }
    std::size_t size() const { return size_; }

  private:
    // The rows of one block, their starts counted from the trace's first row.
    struct Block {
        std::size_t index = 0;
        std::vector<Micros> starts;
        std::vector<std::uint8_t> values;
    };
    struct Reader {
        std::shared_ptr<PlayedBlocks> blocks;
        std::mutex mutex;
        std::optional<Block> loaded;
    };

    std::uint8_t inBlock(const Block& block, Micros inLoop) const;
    Block load(std::size_t index) const;

    Block whole_;                      // a trace held whole (block 0)
    std::shared_ptr<Reader> reader_;   // or the blocks it reads; shared by its copies
    std::vector<Micros> blockStarts_;  // each block's first start
    double firstMillis_ = 0;
    Micros period_ = 0;
    std::size_t size_ = 0;
};

}  // namespace board
