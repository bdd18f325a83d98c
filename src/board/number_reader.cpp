#include "board/number_reader.h"

namespace board {

bool NumberReader::feed(char byte) {
    if (byte >= '0' && byte <= '9') {
        magnitude_ = magnitude_ * 10u + static_cast<std::uint32_t>(byte - '0');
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
    auto m = static_cast<std::int64_t>(magnitude_);
    return negative_ ? -m : m;
}

}  // namespace board
