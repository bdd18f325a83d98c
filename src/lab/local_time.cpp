// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/local_time.h"

namespace lab {

// Converts a moment through localtime_r, whose tm_gmtoff already includes daylight saving in the
// offset.
LocalTime LocalTimeOf(std::time_t seconds) {
    LocalTime local;
    localtime_r(&seconds, &local.fields);
    local.secondsEast = local.fields.tm_gmtoff;
    return local;
}

}  // namespace lab
