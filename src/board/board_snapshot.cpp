// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/board_snapshot.h"

namespace board {

std::vector<std::string> PrintedLines(const BoardSnapshot& snapshot) {
    std::vector<std::string> lines;
    lines.reserve(snapshot.printedCount);
    for (std::size_t i = 0; i < snapshot.printedCount; ++i)
        lines.push_back(std::to_string(snapshot.printed[i]));
    return lines;
}

// The range check comes first, so the shift is by 0 to 7 only. With pdir = 0x05, pins 0 and 2 are
// outputs; pin 8 or -1 is not.
bool IsOutputPin(const BoardSnapshot& snapshot, int pin) {
    return pin >= 0 && pin < 8 && ((snapshot.pdir >> pin) & 1u) != 0;
}

}  // namespace board
