// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/output_text.h"

namespace device {

OutputText::OutputText(std::size_t keepBytes) : keepBytes_(keepBytes) {
    buffer_.reserve(2 * keepBytes_);
}

std::size_t OutputText::append(std::string_view bytes) {
    const std::size_t before = size();
    if (bytes.size() >= keepBytes_) {
        set(bytes);
        return before + bytes.size() - size();
    }
    buffer_.append(bytes);
    const std::size_t excess = size() > keepBytes_ ? size() - keepBytes_ : 0;
    dropFront(excess);
    return excess;
}

void OutputText::set(std::string_view bytes) {
    const std::string_view kept =
        bytes.size() > keepBytes_ ? bytes.substr(bytes.size() - keepBytes_) : bytes;
    std::string fresh;  // bytes may lie inside buffer_
    fresh.reserve(2 * keepBytes_);
    fresh.assign(kept);
    buffer_.swap(fresh);
    start_ = 0;
}

std::string_view OutputText::text() const {
    return std::string_view(buffer_).substr(start_);
}

void OutputText::dropFront(std::size_t count) {
    start_ += count;
    // Compact once the dropped bytes outweigh the kept ones: one copy of at most keepBytes_
    // bytes for at least as many appended, so appending stays linear in what is appended.
    if (start_ > 0 && start_ >= size()) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
}

}  // namespace device
