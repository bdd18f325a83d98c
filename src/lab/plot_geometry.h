// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the plot area lies on the lab panel and where a value or a sample lands on it, in
// the panel's design pixels. Values are 0 to 255: 0 lies at y = 368, 255 at y = 11.

namespace lab {

// The part of the panel the plot draws on: everything above the row of plot buttons.
inline constexpr int kPlotAreaWidth = 903;
inline constexpr int kPlotAreaHeight = 378;

// The frame: the white rectangle from (10,10) up to (892,370), outlined black.
inline constexpr int kFrameLeft = 10;
inline constexpr int kFrameTop = 10;
inline constexpr int kFrameRight = 892;
inline constexpr int kFrameBottom = 370;

// Ten grid columns of 88 pixels from x = 12, ten rows of 36 pixels from y = 11.
inline constexpr int kGridLeft = 12;
inline constexpr int kGridTop = 11;
inline constexpr int kGridColumnWidth = 88;
inline constexpr int kGridRowHeight = 36;
inline constexpr int kGridLines = 9;  // in each direction, between the frame's edges

// A timed sweep draws 50 samples per grid column: 1.76 pixels a sample. The streaming
// modes step twice as far.
inline constexpr double kTimedStep = 1.76;
inline constexpr double kStreamedStep = 2 * kTimedStep;
inline constexpr double kXyStep = 2 * 1.72;  // "XY": 0 to 255 spans x = 13 to 890
inline constexpr double kValueScale = 1.4;   // 255 values over 357 pixels
inline constexpr int kValueBaseY = 368;

// Bit traces: bit k is drawn at its base line while 0 and this much higher while 1.
inline constexpr int kBitRise = 22;

// t rounded to the nearest integer. The plot's products (1.4 v, 1.76 i, 3.52 i, 3.44 u) of
// whole numbers never come within 0.02 of a half, so the rule at halves never decides.
int RoundToPixel(double t);

// y of a value on a trace: 368 - R(1.4 v).
int ValueY(int value);
// x of sample `index` on a sweep: R(index * step) + offset.
int SweepX(int index, double step, int offset);
// x of the horizontal value of an "XY" pair: R(3.44 u) + 13.
int XyX(int value);
// y of bit `bit` (0 lowest) of `value` on its bit trace.
int BitY(int bit, int value);
int BitBaseY(int bit);

}  // namespace lab
