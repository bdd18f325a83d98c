// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/played_trace.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

namespace board {
namespace {

Micros MicrosOf(double millis) {
    return static_cast<Micros>(std::llround(millis * kMicrosPerMilli));
}

// Times in microseconds from `origin` (the first row's); one a millisecond from `firstRow`
// where there are none.
std::vector<Micros> StartsOf(const std::vector<double>& millis, std::size_t count, double origin,
                             std::size_t firstRow) {
    std::vector<Micros> starts;
    starts.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        starts.push_back(millis.empty() ? static_cast<Micros>(firstRow + i) * kMicrosPerMilli
                                        : MicrosOf(millis[i] - origin));
    }
    return starts;
}

bool Rising(const std::vector<Micros>& starts) {
    return std::is_sorted(starts.begin(), starts.end()) &&
           std::adjacent_find(starts.begin(), starts.end()) == starts.end();
}

}  // namespace

PlayedTrace::PlayedTrace(std::vector<double> millis, std::vector<std::uint8_t> values) {
    whole_.values = std::move(values);
    if (whole_.values.empty()) throw std::invalid_argument("no values to play");
    if (!millis.empty() && millis.size() != whole_.values.size())
        throw std::invalid_argument("as many times as values are needed");
    whole_.starts = StartsOf(millis, whole_.values.size(), millis.empty() ? 0 : millis[0], 0);
    if (!Rising(whole_.starts)) throw std::invalid_argument("the times do not rise");
    const Micros lastStep = whole_.starts.size() > 1
                                ? whole_.starts.back() - whole_.starts[whole_.starts.size() - 2]
                                : kMicrosPerMilli;
    period_ = whole_.starts.back() + lastStep;
    size_ = whole_.values.size();
    blockStarts_ = {0};
}

PlayedTrace::PlayedTrace(std::shared_ptr<PlayedBlocks> blocks)
    : reader_(std::make_shared<Reader>()) {
    if (!blocks || blocks->rowCount() == 0 || blocks->blockCount() == 0)
        throw std::invalid_argument("no values to play");
    size_ = blocks->rowCount();
    const std::size_t count = blocks->blockCount();
    if (blocks->timed()) {
        firstMillis_ = blocks->firstMillisOf(0);
        for (std::size_t b = 0; b < count; ++b)
            blockStarts_.push_back(MicrosOf(blocks->firstMillisOf(b) - firstMillis_));
        const Micros last = MicrosOf(blocks->lastMillis() - firstMillis_);
        const Micros lastStep = size_ > 1
                                    ? last - MicrosOf(blocks->secondLastMillis() - firstMillis_)
                                    : kMicrosPerMilli;
        period_ = last + lastStep;
    } else {
        for (std::size_t b = 0; b < count; ++b)
            blockStarts_.push_back(static_cast<Micros>(b * blocks->rowsPerBlock()) *
                                   kMicrosPerMilli);
        period_ = static_cast<Micros>(size_) * kMicrosPerMilli;
    }
    if (!Rising(blockStarts_) || period_ <= blockStarts_.back())
        throw std::invalid_argument("the times do not rise");
    reader_->blocks = std::move(blocks);
}

PlayedTrace::Block PlayedTrace::load(std::size_t index) const {
    std::vector<double> millis;
    Block block;
    block.index = index;
    reader_->blocks->read(index, millis, block.values);
    if (block.values.empty() || (!millis.empty() && millis.size() != block.values.size()))
        throw std::runtime_error("the block holds no rows");
    block.starts = StartsOf(millis, block.values.size(), firstMillis_,
                            index * reader_->blocks->rowsPerBlock());
    return block;
}

std::uint8_t PlayedTrace::inBlock(const Block& block, Micros inLoop) const {
    const auto after = std::upper_bound(block.starts.begin(), block.starts.end(), inLoop);
    if (after == block.starts.begin()) return block.values.front();
    return block.values[static_cast<std::size_t>(after - block.starts.begin()) - 1];
}

std::uint8_t PlayedTrace::at(Micros t) const {
    const Micros inLoop = (t < 0 ? 0 : t) % period_;
    if (!reader_) return inBlock(whole_, inLoop);
    const auto after = std::upper_bound(blockStarts_.begin(), blockStarts_.end(), inLoop);
    const auto index = static_cast<std::size_t>(after - blockStarts_.begin()) - 1;
    const std::lock_guard lock(reader_->mutex);
    if (!reader_->loaded || reader_->loaded->index != index) {
        try {
            reader_->loaded = load(index);
        } catch (const std::exception&) {
            // the file went away or changed: what was read before goes on playing
            if (!reader_->loaded) return 0;
        }
    }
    return inBlock(*reader_->loaded, inLoop);
}

}  // namespace board
