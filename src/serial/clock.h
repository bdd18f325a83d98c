#pragma once
// The millisecond clock: a zero point taken once at start-up and busy waits.

namespace serial {

void ClockReset();
double ClockMillis();        // milliseconds since ClockReset, with fractions
void WaitMillis(double ms);  // busy wait; lets no events through

}  // namespace serial
