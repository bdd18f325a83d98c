// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/io_model.h"

#include <cmath>

namespace board {

IoModel::IoModel() : waveform_(DefaultWaveform()) {}

void IoModel::LowPass::advanceTo(Micros t) {
    if (t <= updated) return;
    double dt = static_cast<double>(t - updated);
    double keep = std::exp(-dt / static_cast<double>(kLowPassTimeConstant));
    // Exact for an input that was constant since `updated`, so the result does not depend on how
    // often this is called. From 0 towards 200, 50 ms give 200 - 200/e, about 126.
    output = input + (output - input) * keep;
    updated = t;
}

void IoModel::setPwm(int channel, std::uint8_t value, Micros t) {
    LowPass& f = filter(channel);
    // The filter must first run up to t with the old input; otherwise the new value would count
    // for time already past.
    f.advanceTo(t);
    f.input = value;
}

std::uint8_t IoModel::pwm(int channel) const {
    return channel == 1 ? pwm1Filter_.input : pwm2Filter_.input;
}

std::uint8_t IoModel::waveformAt(Micros t) const {
    // Times before 0 show the first entry; the table repeats after 256 ms, so 300 ms gives entry
    // 44.
    Micros step = (t < 0 ? 0 : t) / kWaveformStep;
    return waveform_[static_cast<std::size_t>(step % 256)];
}

void IoModel::drivePin(int pin, std::optional<bool> level) {
    if (pin < 0 || pin > 7) return;
    auto bit = static_cast<std::uint8_t>(1u << pin);
    drivenMask_ = static_cast<std::uint8_t>(level ? drivenMask_ | bit : drivenMask_ & ~bit);
    // Releasing a pin clears its level too, so drivenLevels_ has no bit outside drivenMask_.
    bool high = level.value_or(false);
    drivenLevels_ = static_cast<std::uint8_t>(high ? drivenLevels_ | bit : drivenLevels_ & ~bit);
}

void IoModel::overrideAnalogue(int channel, std::optional<std::uint8_t> value) {
    if (channel < 0 || channel > 2) return;
    analogueOverride_[static_cast<std::size_t>(channel)] = value;
}

bool IoModel::analogueOverridden(int channel) const {
    return channel >= 0 && channel <= 2 &&
           analogueOverride_[static_cast<std::size_t>(channel)].has_value();
}

// The low-pass goes on behind an override, so "auto" finds it where the PWM has taken it.
std::uint8_t IoModel::analogue(int channel, Micros t) {
    const auto& fixed = analogueOverride_[static_cast<std::size_t>(channel)];
    if (channel == 0) {
        if (fixed) return *fixed;
        return playedOnAd0_ ? playedOnAd0_->at(t) : waveformAt(t);
    }
    LowPass& f = filter(channel);
    f.advanceTo(t);
    if (fixed) return *fixed;
    // The output is always a mean of byte values, so the rounded result fits a byte.
    return static_cast<std::uint8_t>(std::lround(f.output));
}

std::uint8_t IoModel::pins(Micros t) const {
    auto floating = static_cast<std::uint8_t>(((t < 0 ? 0 : t) / kFloatingCounterStep) % 256);
    // A pull-up wins over a pull-down on the same pin. With neither, the counter shows: at 30 ms
    // it is 3, so pins 0 and 1 read high.
    unsigned modelled = (pullup_ | (~pulldown_ & floating)) & ~drivenMask_;
    unsigned inputs = (modelled | (drivenLevels_ & drivenMask_)) & ~pdir_;
    unsigned outputs = pout_ & pdir_;
    return static_cast<std::uint8_t>((inputs | outputs) & 0xFF);
}

}  // namespace board
