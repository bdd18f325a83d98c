#include "board/io_model.h"

#include <cmath>

namespace board {

IoModel::IoModel() : waveform_(DefaultWaveform()) {}

void IoModel::LowPass::advanceTo(Micros t) {
    if (t <= updated) return;
    double dt = static_cast<double>(t - updated);
    double keep = std::exp(-dt / static_cast<double>(kLowPassTimeConstant));
    output = input + (output - input) * keep;
    updated = t;
}

void IoModel::setPwm(int channel, std::uint8_t value, Micros t) {
    LowPass& f = filter(channel);
    f.advanceTo(t);
    f.input = value;
}

std::uint8_t IoModel::pwm(int channel) const {
    return channel == 1 ? pwm1Filter_.input : pwm2Filter_.input;
}

std::uint8_t IoModel::waveformAt(Micros t) const {
    Micros step = (t < 0 ? 0 : t) / kWaveformStep;
    return waveform_[static_cast<std::size_t>(step % 256)];
}

std::uint8_t IoModel::analogue(int channel, Micros t) {
    if (channel == 0) return waveformAt(t);
    LowPass& f = filter(channel);
    f.advanceTo(t);
    return static_cast<std::uint8_t>(std::lround(f.output));
}

std::uint8_t IoModel::pins(Micros t) const {
    auto floating = static_cast<std::uint8_t>(((t < 0 ? 0 : t) / kFloatingCounterStep) % 256);
    unsigned inputs = (pullup_ | (~pulldown_ & floating)) & ~pdir_;
    unsigned outputs = pout_ & pdir_;
    return static_cast<std::uint8_t>((inputs | outputs) & 0xFF);
}

}  // namespace board
