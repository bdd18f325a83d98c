// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A moment as the user's clock shows it: the calendar fields of the local time and how far
// the local time lies east of Greenwich then, as the system's time zone rules say.

#include <ctime>

namespace lab {

struct LocalTime {
    std::tm fields{};
    long secondsEast = 0;
};

LocalTime LocalTimeOf(std::time_t seconds);

}  // namespace lab
