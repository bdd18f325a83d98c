// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The value axis as the user reads it: counts 0 to 255 as the board sends them, or volts
// where the ADC reference is known, a count of 255 standing for the reference itself
// (3.3 V on a "Pico": 128 counts read 1.656 V). The scale beside the plot marks round
// values of the shown unit, at the height where the plot draws them.

#include <optional>
#include <string_view>
#include <vector>

namespace lab {

inline constexpr int kMaxCount = 255;
// Volts are given to the millivolt: a count of a 0.55 V reference is 2.2 mV.
inline constexpr int kVoltDecimals = 3;

struct ValueScale {
    std::optional<double> referenceVolts;  // none: counts

    bool inVolts() const { return referenceVolts.has_value(); }
    // `counts` in the shown unit.
    double shown(double counts) const;
    // The count of a value in the shown unit.
    double countsOf(double shownValue) const;
    friend bool operator==(const ValueScale&, const ValueScale&) = default;
};

// The scale to show: volts when they are asked for and the reference is known, else counts.
ValueScale ShownScale(bool voltsAsked, std::optional<double> referenceVolts);

struct ValueTick {
    double value;   // in the shown unit
    double counts;  // where it lies on the plot's value axis
    int decimals;   // that a label of the value needs
};

// Round values of the shown unit from `lowCounts` to `highCounts` (both included), a step of
// 1, 2, 2.5 or 5 times a power of ten, the finest that gives at most kMaxValueTicks of them:
// counts 0, 50, ... 250; 3.3 V: 0, 0.5, ... 3.0 V. Counts take whole steps only (a stretch of
// 17 counts: every 5).
inline constexpr int kMaxValueTicks = 8;
std::vector<ValueTick> ValueTicks(const ValueScale& scale, double lowCounts = 0,
                                  double highCounts = kMaxCount);

// y of a count on the plot, not rounded to a pixel: 368 - 1.4 v.
double ValueYAt(double counts);
// x of a count along the horizontal of "XY", not rounded: 3.44 u + 13.
double XyXAt(double counts);

}  // namespace lab
