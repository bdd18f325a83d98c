// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The signal generator's table: 257 values, the last closing the period. AD0 plays entries
// 0 to 255, one a millisecond, over and over.

#include <array>
#include <cstdint>

namespace board {

constexpr int kWaveformLength = 257;
using Waveform = std::array<std::uint8_t, kWaveformLength>;

Waveform DefaultWaveform();               // a sine from 0 to 254 around 127
std::uint8_t WaveformSample(long value);  // a received value, held within 0 to 255

}  // namespace board
