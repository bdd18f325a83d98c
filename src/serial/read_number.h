// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One decimal number sent by the board: digits ended by CR, returned modulo 256.

#include <functional>
#include <optional>

namespace serial {

int ReadNumber();
// The same, but when `giveUp` holds after pending events ran (a handler among them asked
// the reader to stop), it returns at once with the digits read so far instead of waiting
// for the rest of the number.
int ReadNumber(const std::function<bool()>& giveUp);
// The same, for an answer to a request: none when the read time-out ran out before the
// number ended (its rest may still come, late).
std::optional<int> ReadAnswer();

// One read as both of the above see it: the value ReadNumber gives (the digits so far, 0 when
// none came) and whether the board answered, that is the number ended with CR or the byte
// limit before a read time-out ran out. A read that `giveUp` cut short is no answer either.
struct NumberRead {
    int value = 0;
    bool answered = false;
};
NumberRead ReadNumberOrSilence(const std::function<bool()>& giveUp);

}  // namespace serial
