// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/number_reader.h"

namespace board {

bool NumberReader::feed(char byte) {
    if (byte >= '0' && byte <= '9') {
        const std::uint64_t grown =
            std::uint64_t{magnitude_} * 10u + static_cast<std::uint64_t>(byte - '0');
        // Once set, the flag stays: 4294967296 leaves a magnitude of 0, which would otherwise pass
        // for a small number in inRange().
        beyond32Bits_ = beyond32Bits_ || grown > UINT32_MAX;
        magnitude_ = static_cast<std::uint32_t>(grown);
        hasDigits_ = true;
        return true;
    }
    if (byte == '-' && !started()) {
        negative_ = true;
        return true;
    }
    return false;
}

std::int64_t NumberReader::value() const {
    // Widened before the sign is applied, so -1 stays -1 and its low 8 bits are 255.
    auto m = static_cast<std::int64_t>(magnitude_);
    return negative_ ? -m : m;
}

bool NumberReader::inRange(std::int64_t low, std::int64_t high) const {
    return !beyond32Bits_ && value() >= low && value() <= high;
}

}  // namespace board
