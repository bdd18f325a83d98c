// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/value_scale.h"

#include <array>
#include <cmath>

#include "lab/plot_geometry.h"

namespace lab {
namespace {

constexpr std::array<double, 4> kStepMantissas = {1, 2, 2.5, 5};
constexpr int kXyOffset = 13;
// A value this close to a tick's still counts as on the scale (a step's sum drifts).
constexpr double kTickSlack = 1e-9;

int DecimalsOf(double step) {
    int decimals = 0;
    while (decimals < kVoltDecimals &&
           std::abs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) >
               kTickSlack)
        ++decimals;
    return decimals;
}

// The finest round step that marks at most kMaxValueTicks values from `low` to `high`; a
// whole number where the values are counts, which the board gives whole.
double StepFor(double low, double high, bool whole) {
    const double span = high - low;
    if (!(span > 0)) return 1;
    double power = std::pow(10.0, std::floor(std::log10(span / kMaxValueTicks)) - 1);
    for (;;) {
        for (const double mantissa : kStepMantissas) {
            const double step = mantissa * power;
            if (whole && std::abs(step - std::round(step)) > kTickSlack) continue;
            const double first = std::ceil(low / step - kTickSlack);
            const double last = std::floor(high / step + kTickSlack);
            if (last - first + 1 <= kMaxValueTicks) return step;
        }
        power *= 10;
    }
}

}  // namespace

double ValueScale::shown(double counts) const {
    return referenceVolts ? counts * *referenceVolts / kMaxCount : counts;
}

double ValueScale::countsOf(double shownValue) const {
    return referenceVolts ? shownValue * kMaxCount / *referenceVolts : shownValue;
}

ValueScale ShownScale(bool voltsAsked, std::optional<double> referenceVolts) {
    if (!voltsAsked || !referenceVolts || !(*referenceVolts > 0)) return {};
    return {referenceVolts};
}

std::vector<ValueTick> ValueTicks(const ValueScale& scale, double lowCounts, double highCounts) {
    std::vector<ValueTick> ticks;
    const double low = scale.shown(lowCounts);
    const double high = scale.shown(highCounts);
    const double step = StepFor(low, high, !scale.inVolts());
    const int decimals = DecimalsOf(step);
    const double last = std::floor(high / step + kTickSlack);
    for (double n = std::ceil(low / step - kTickSlack); n <= last; ++n) {
        const double value = n * step + 0.0;  // never "-0"
        ticks.push_back({value, scale.countsOf(value), decimals});
    }
    return ticks;
}

double ValueYAt(double counts) {
    return kValueBaseY - kValueScale * counts;
}

double XyXAt(double counts) {
    return counts * kXyStep + kXyOffset;
}

}  // namespace lab
