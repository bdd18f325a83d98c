// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small drawing interface the plot draws through, in design pixels of the lab panel:
// x grows to the right, y downwards, (0,0) is the panel's top-left corner. The window's
// canvas implements it on an image that keeps the drawing; tests record the calls.

#include <cstdint>

namespace lab {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kGreen{0, 128, 0};  // grid lines, third trace
inline constexpr Rgb kRed{255, 0, 0};    // second trace

class DrawingSurface {
  public:
    virtual ~DrawingSurface() = default;

    virtual void setPenColor(Rgb color) = 0;
    virtual void setPenWidth(int width) = 0;
    virtual void setFillColor(Rgb color) = 0;
    // Fills the pixels from (left, top) up to but not including (right, bottom) with the
    // fill colour and outlines them with the pen, inside those bounds. The pen position
    // does not move.
    virtual void rectangle(int left, int top, int right, int bottom) = 0;
    virtual void moveTo(int x, int y) = 0;
    // Draws from the pen position to (x, y) and leaves the pen there. A 1-pixel line stops
    // short of (x, y), which is the first pixel of the next line, so a step line has no
    // doubled corners; a line to the pen position itself draws nothing.
    virtual void lineTo(int x, int y) = 0;
};

}  // namespace lab
