// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/waveform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace board {

Waveform DefaultWaveform() {
    Waveform wave{};
    for (int i = 0; i < kWaveformLength; ++i) {
        double angle = 2.0 * std::numbers::pi * i / 256.0;
        wave[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(std::lround(127.0 + 127.0 * std::sin(angle)));
    }
    return wave;
}

// A digital-to-analogue stage saturates rather than wrapping, so -1 stays at the bottom.
std::uint8_t WaveformSample(long value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0L, 255L));
}

}  // namespace board
