#pragma once
// One decimal number sent by the board: digits ended by CR, returned modulo 256.

#include <functional>

namespace serial {

int ReadNumber();
// The same, but when `giveUp` holds after pending events ran (a handler among them asked
// the reader to stop), it returns at once with the digits read so far instead of waiting
// for the rest of the number.
int ReadNumber(const std::function<bool()>& giveUp);

}  // namespace serial
