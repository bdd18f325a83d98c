// SPDX-License-Identifier: GPL-3.0-or-later
// A trace read a block at a time plays exactly as the same trace held whole: at every
// microsecond around each row's start, in every loop, timed and untimed, with blocks of
// several sizes; a block that can no longer be read leaves the trace playing what it had.

#include "board/played_trace.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Serves rows held in vectors as if they came from a file in blocks, so that a trace reading
// through it can be compared with one holding the same rows whole. The first test walks both
// traces over two loops and expects equal values at each step. The second keeps its own pointer to
// the blocks, counts reads and makes later ones throw while the trace is in use.
class VectorBlocks : public board::PlayedBlocks {
  public:
    VectorBlocks(std::vector<double> millis, std::vector<std::uint8_t> values, std::size_t per)
        : millis_(std::move(millis)), values_(std::move(values)), per_(per) {}

    // Rounds up so that a short last block counts: 7 rows in blocks of 3 give (7 + 2) / 3 = 3, and
    // no rows give 0.
    std::size_t blockCount() const override { return (values_.size() + per_ - 1) / per_; }
    std::size_t rowsPerBlock() const override { return per_; }
    std::size_t rowCount() const override { return values_.size(); }
    bool timed() const override { return !millis_.empty(); }
    double firstMillisOf(std::size_t block) const override { return millis_[block * per_]; }
    double lastMillis() const override { return millis_.back(); }
    // Needs at least two timed rows, or the unsigned index wraps.
    double secondLastMillis() const override { return millis_[millis_.size() - 2]; }
    void read(std::size_t block, std::vector<double>& millis,
              std::vector<std::uint8_t>& values) override {
        // Counted before the throw, so failed attempts count too.
        ++reads;
        if (failing) throw std::runtime_error("the file went away");
        const std::size_t from = block * per_;
        // The last block may be short: with 7 rows in blocks of 3, block 2 holds row 6 alone.
        const std::size_t to = std::min(values_.size(), from + per_);
        values.assign(values_.begin() + static_cast<std::ptrdiff_t>(from),
                      values_.begin() + static_cast<std::ptrdiff_t>(to));
        // An untimed trace must hand back no times, whatever the caller's vector held before.
        millis.clear();
        if (!millis_.empty())
            millis.assign(millis_.begin() + static_cast<std::ptrdiff_t>(from),
                          millis_.begin() + static_cast<std::ptrdiff_t>(to));
    }

    int reads = 0;
    bool failing = false;

  private:
    std::vector<double> millis_;
    std::vector<std::uint8_t> values_;
    std::size_t per_;
};

TEST(PlayedTrace, ReadInBlocksItPlaysAsTheWholeTrace) {
    const std::vector<double> times = {10.0, 10.5, 11.25, 13.0, 13.001, 20.0, 21.5};
    const std::vector<std::uint8_t> values = {1, 2, 3, 4, 5, 6, 7};
    for (const bool timed : {true, false}) {
        const std::vector<double> millis = timed ? times : std::vector<double>{};
        const board::PlayedTrace whole(millis, values);
        // With 7 rows, these sizes give single-row blocks, short last blocks (2 and 3) and one
        // block with everything.
        for (const std::size_t per :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}}) {
            const board::PlayedTrace streamed(std::make_shared<VectorBlocks>(millis, values, per));
            ASSERT_EQ(streamed.period(), whole.period()) << timed << " " << per;
            EXPECT_EQ(streamed.size(), whole.size());
            // Starts below zero and runs past the second period, so negative times and both wraps
            // are compared.
            for (board::Micros t = -5; t < 2 * whole.period() + 5; ++t)
                ASSERT_EQ(streamed.at(t), whole.at(t)) << "t " << t << ", blocks of " << per;
        }
    }
}

TEST(PlayedTrace, ABlockThatCannotBeReadLeavesWhatWasPlaying) {
    auto blocks = std::make_shared<VectorBlocks>(std::vector<double>{0, 1, 2, 3},
                                                 std::vector<std::uint8_t>{9, 8, 7, 6}, 2);
    const board::PlayedTrace trace(blocks);
    EXPECT_EQ(trace.at(1500), 8);
    EXPECT_EQ(trace.at(1700), 8);
    // Construction and both calls above cost one read together, as 1500 and 1700 µs both fall in
    // row 1 of block 0.
    EXPECT_EQ(blocks->reads, 1) << "a block is read once while it plays";
    blocks->failing = true;
    // 2500 µs falls in row 2, the first of block 1; its read throws, so 8, the last value of block
    // 0, stays.
    EXPECT_EQ(trace.at(2500), 8) << "the block read last goes on";
    EXPECT_THROW(board::PlayedTrace(std::make_shared<VectorBlocks>(std::vector<double>{},
                                                                   std::vector<std::uint8_t>{}, 2)),
                 std::invalid_argument);
}

}  // namespace
