// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two time fields below the plot area: Edit21, the repeat time in seconds, and Edit10,
// the time per grid column in seconds. Both are read afresh at every call, so a changed
// field takes effect in the next cycle.
//
// A field's text is a decimal number with either "," or "." as its decimal mark, whatever
// the user's locale: "0,2" and "0.2" both give 0.2 s. Spaces and control characters at both
// ends are ignored; an optional sign and an optional exponent ("2e-1", "2,5E-1") are taken.
// A text that is no such number (empty, letters, two decimal marks, a thousands grouping
// like "1.000,5", "inf", or beyond the range of a double) counts as 0.

#include <string_view>

namespace lab {

// Seconds in a time field's text; 0 when the text is no number.
double TimeFieldSeconds(std::string_view text);

// RepeatDelay: the repeat time of Edit21 in milliseconds.
double RepeatDelay(std::string_view repeatTimeText);
// MeasDelay: the sample interval in milliseconds from the seconds per grid column of
// Edit10; a timed sweep draws 50 samples per column, so 0.2 s/div gives 4 ms.
double MeasDelay(std::string_view secondsPerColumnText);

}  // namespace lab
