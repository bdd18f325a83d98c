// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The speed of the line: the rate the board talks at, how far a line may stray from it and
// still carry the board's frames, and the exact rate a terminal device reports.

#include <optional>

namespace serial {

inline constexpr long kLineBaud = 1'000'000;
// A ten-bit frame is still sampled right when the two ends differ by up to 3 %: a driver
// that fell back to another rate (a UART that tops out below 1,000,000 stays at 9,600)
// garbles every byte, while a bridge that can only come near the rate still works.
inline constexpr long kLineBaudTolerancePercent = 3;

// True when a line running at `baud` talks with the board. A line whose driver reports no
// rate took the request without complaint and is taken at its word.
bool RateFitsLine(std::optional<long> baud);

// The output rate of the terminal device `fd` as its driver reports it, exact also for rates
// without a B constant (termios2); none where the driver does not answer the request.
std::optional<long> ExactRateOf(int fd);

}  // namespace serial
