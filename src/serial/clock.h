// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The millisecond clock: a zero point taken once at start-up and busy waits.

namespace serial {

void ClockReset();
double ClockMillis();  // milliseconds since ClockReset, with fractions
// Returns once at least `ms` have passed, letting no events through. It sleeps until
// shortly before the end and spins only the last stretch, so it is exact without burning a
// core.
void WaitMillis(double ms);

}  // namespace serial
