// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/local_time.h"

namespace lab {

// The offset is the local calendar time read as if it were Greenwich's, less the moment.
LocalTime LocalTimeOf(std::time_t seconds) {
    LocalTime local;
    localtime_s(&local.fields, &seconds);
    std::tm fields = local.fields;
    local.secondsEast = static_cast<long>(_mkgmtime(&fields) - seconds);
    return local;
}

}  // namespace lab
