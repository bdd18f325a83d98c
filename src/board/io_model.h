// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the board's pins and analogue inputs show, as a function of time:
// - AD0 plays the waveform table, one entry a millisecond, or a recorded trace when one is
//   given;
// - AD1 and AD2 follow PWM1 and PWM2 through a first-order low-pass (50 ms);
// - each Pin bit is the Pout bit where Pdir makes it an output, otherwise 1 with a pull-up,
//   0 with a pull-down, else the bit of a counter that counts every 10 ms (a floating input);
//   an input driven from outside (a front panel's click) shows its level over all of these,
//   while an output pin keeps what Pout says;
// - any analogue input may be held at a fixed value from outside instead of its model.
// Times may arrive slightly out of order (requests and program steps); the low-pass then
// simply does not move backwards.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "board/clock.h"
#include "board/played_trace.h"
#include "board/waveform.h"

namespace board {

constexpr Micros kLowPassTimeConstant = 50 * kMicrosPerMilli;
constexpr Micros kWaveformStep = kMicrosPerMilli;
constexpr Micros kFloatingCounterStep = 10 * kMicrosPerMilli;

class IoModel {
  public:
    IoModel();

    void setPdir(std::uint8_t value) { pdir_ = value; }
    void setPout(std::uint8_t value) { pout_ = value; }
    void setPullup(std::uint8_t value) { pullup_ = value; }
    void setPulldown(std::uint8_t value) { pulldown_ = value; }
    void setPwm(int channel, std::uint8_t value, Micros t);  // channel 1 or 2
    void setPwmFrequency(std::uint8_t value) { pwmFrequency_ = value; }
    void setAdcReference(std::uint8_t value) { adcReference_ = value; }
    void setWaveform(const Waveform& wave) { waveform_ = wave; }
    void drivePin(int pin, std::optional<bool> level);  // nullopt releases the pin
    void overrideAnalogue(int channel, std::optional<std::uint8_t> value);  // nullopt: model
    // AD0 plays `trace` instead of the waveform table; nullopt: the table again. A value
    // held from outside still comes first.
    void playOnAd0(std::optional<PlayedTrace> trace) { playedOnAd0_ = std::move(trace); }
    const std::optional<PlayedTrace>& playedOnAd0() const { return playedOnAd0_; }

    std::uint8_t analogue(int channel, Micros t);  // AD0, AD1 or AD2
    std::uint8_t pins(Micros t) const;

    std::uint8_t pdir() const { return pdir_; }
    std::uint8_t pout() const { return pout_; }
    std::uint8_t pullup() const { return pullup_; }
    std::uint8_t pulldown() const { return pulldown_; }
    std::uint8_t pwm(int channel) const;
    std::uint8_t pwmFrequency() const { return pwmFrequency_; }
    std::uint8_t adcReference() const { return adcReference_; }
    const Waveform& waveform() const { return waveform_; }
    std::uint8_t drivenPins() const { return drivenMask_; }
    std::uint8_t drivenLevels() const { return drivenLevels_; }
    bool analogueOverridden(int channel) const;

  private:
    struct LowPass {
        double output = 0;
        std::uint8_t input = 0;
        Micros updated = 0;
        void advanceTo(Micros t);
    };

    std::uint8_t waveformAt(Micros t) const;
    LowPass& filter(int channel) { return channel == 1 ? pwm1Filter_ : pwm2Filter_; }

    std::uint8_t pdir_ = 0;
    std::uint8_t pout_ = 0;
    std::uint8_t pullup_ = 0;
    std::uint8_t pulldown_ = 0;
    std::uint8_t pwmFrequency_ = 0;
    std::uint8_t adcReference_ = 0;
    LowPass pwm1Filter_;
    LowPass pwm2Filter_;
    Waveform waveform_;
    std::uint8_t drivenMask_ = 0;
    std::uint8_t drivenLevels_ = 0;
    std::array<std::optional<std::uint8_t>, 3> analogueOverride_{};
    std::optional<PlayedTrace> playedOnAd0_;
};

}  // namespace board
