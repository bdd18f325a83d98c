// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/signal_generator.h"

#include <cmath>
#include <cstddef>

#include "device/protocol.h"

namespace lab {
namespace {

// Computes a waveform one index at a time and streams it to the board. WaveformValue keeps no
// state, so SendWaveform asks it afresh for each index and needs no buffer. The timer callback
// runs first, then the header, then the values in index order.
constexpr double kAlmostPi = 3.1415;  // the board's tables were made with it, not with pi
constexpr double kSineSteps = 256;
constexpr double kSineAmplitude = 127;
constexpr int kHalfPeriod = 128;
constexpr int kHigh = 255;
constexpr int kTriangleTop = 511;

int SineValue(int index) {
    // Index 64 gives the angle 1.57075 and the value 254; index 256 gives 6.283, just short of a
    // full turn, which still rounds to 127 like index 0.
    const double angle = 2.0 * index * kAlmostPi / kSineSteps;
    // nearbyint rounds halves to even; no value of this wave comes near a half.
    return static_cast<int>(std::nearbyint(std::sin(angle) * kSineAmplitude + kSineAmplitude));
}

}  // namespace

int WaveformValue(Waveform waveform, int index, const editor::DataTable& dataTable) {
    switch (waveform) {
        case Waveform::Sine:
            return SineValue(index);
        case Waveform::Rectangle:
            return index < kHalfPeriod ? 0 : kHigh;
        case Waveform::Triangle:
            // The peak joins without a repeat: 254 at index 127, 255 at 128, 253 at 129.
            return index < kHalfPeriod ? 2 * index : kTriangleTop - 2 * index;
        case Waveform::DataTable:
            return dataTable[static_cast<std::size_t>(index) % dataTable.size()];
    }
    return 0;
}

bool SendWaveform(Waveform waveform, const editor::DataTable& dataTable,
                  const std::function<void()>& stopReadoutTimer) {
    if (stopReadoutTimer) stopReadoutTimer();
    if (!device::SendWaveformHeader()) return false;
    for (int index = 0; index < kWaveformValues; ++index) {
        if (!device::SendWaveformValue(WaveformValue(waveform, index, dataTable))) return false;
    }
    return true;
}

}  // namespace lab
