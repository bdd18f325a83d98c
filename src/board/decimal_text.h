// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's number texts: a byte in decimal followed by CR LF, as prints and answers go.

#include <cstdint>
#include <string>

namespace board {

std::string DecimalLine(std::uint8_t value);

}  // namespace board
