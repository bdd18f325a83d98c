// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/plot_geometry.h"

#include <array>
#include <cmath>

namespace lab {
namespace {

constexpr int kXyOffset = 13;
// Base lines of the bit traces, bit 0 lowest: eight bands of the value scale.
constexpr std::array<int, 8> kBitBaseLines = {367, 332, 296, 260, 225, 189, 153, 117};

}  // namespace

int RoundToPixel(double t) {
    return static_cast<int>(std::lround(t));
}

int ValueY(int value) {
    return kValueBaseY - RoundToPixel(kValueScale * value);
}

int SweepX(int index, double step, int offset) {
    return RoundToPixel(index * step) + offset;
}

int XyX(int value) {
    return RoundToPixel(value * kXyStep) + kXyOffset;
}

int BitBaseY(int bit) {
    return kBitBaseLines[static_cast<std::size_t>(bit)];
}

int BitY(int bit, int value) {
    const bool set = ((value >> bit) & 1) != 0;
    return set ? BitBaseY(bit) - kBitRise : BitBaseY(bit);
}

}  // namespace lab
