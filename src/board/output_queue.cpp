// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/output_queue.h"

namespace board {

// Both kinds of push go through one ring buffer and one size check, differing only in the limit
// they pass.
bool OutputQueue::pushPrint(std::string_view bytes) {
    return push(bytes, kCapacity);
}

bool OutputQueue::pushAnswer(std::string_view bytes) {
    return push(bytes, kCapacity + kReserve);
}

bool OutputQueue::push(std::string_view bytes, std::size_t limit) {
    // Answers can take size_ past a print's limit, say 1100 against 1024; without the first test
    // the unsigned subtraction would wrap and let the print in.
    if (size_ > limit || bytes.size() > limit - size_) return false;
    for (char b : bytes) {
        ring_[(head_ + size_) % ring_.size()] = b;
        ++size_;
    }
    return true;
}

std::size_t OutputQueue::pop(char* out, std::size_t max) {
    std::size_t n = 0;
    while (n < max && size_ > 0) {
        out[n++] = ring_[head_];
        head_ = (head_ + 1) % ring_.size();
        --size_;
    }
    return n;
}

}  // namespace board
