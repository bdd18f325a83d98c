// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/read_number.h"

#include "serial/pending_events.h"
#include "serial/port.h"

namespace serial {
namespace {

constexpr int kCarriageReturn = 13;
constexpr int kNoByte = -1;
// The board never sends more than five bytes before CR; the sixth ends the number.
constexpr int kMaxBytesPerNumber = 5;

bool IsDigit(int byte) {
    return byte >= '0' && byte <= '9';
}

struct Number {
    int value;
    bool ended;  // by CR or by the byte limit, not by the read time-out nor by giveUp
};

Number ReadUntilEnd(const std::function<bool()>& giveUp) {
    int value = 0;  // at most five digits: no overflow
    int count = 0;
    int byte = 0;
    do {
        byte = PortReadByte();
        ProcessPendingEvents();
        ++count;
        if (count > kMaxBytesPerNumber) byte = kCarriageReturn;
        if (IsDigit(byte)) value = value * 10 + (byte - '0');
        if (giveUp && giveUp()) break;
    } while (byte != kCarriageReturn && byte != kNoByte);
    return Number{value % 256, byte == kCarriageReturn};
}

}  // namespace

int ReadNumber() {
    return ReadNumber({});
}

int ReadNumber(const std::function<bool()>& giveUp) {
    return ReadUntilEnd(giveUp).value;
}

std::optional<int> ReadAnswer() {
    const Number number = ReadUntilEnd({});
    if (!number.ended) return std::nullopt;
    return number.value;
}

NumberRead ReadNumberOrSilence(const std::function<bool()>& giveUp) {
    const Number number = ReadUntilEnd(giveUp);
    return {number.value, number.ended};
}

}  // namespace serial
