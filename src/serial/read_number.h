#pragma once
// One decimal number sent by the board: digits ended by CR, returned modulo 256.

namespace serial {

int ReadNumber();

}  // namespace serial
