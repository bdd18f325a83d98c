// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/readable_colours.h"

#include <algorithm>
#include <cmath>

namespace board_panel {
namespace {

// Measures contrast from relative luminance and shifts a colour towards black or white until it
// reaches a wanted ratio. Channels are made linear first, because the stored sRGB values are not
// proportional to light.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

QColor Mix(const QColor& from, const QColor& to, double t) {
    const auto mix = [t](float a, float b) { return static_cast<float>(a + (b - a) * t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The lighter colour goes on top, so the order of arguments does not matter. White on black
    // gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& colour, const QColor& background, double ratio) {
    // A see-through colour (Qt's placeholder text is half-transparent) as it is drawn.
    const QColor wanted =
        Mix(background, QColor(colour.red(), colour.green(), colour.blue()), colour.alphaF());
    if (ContrastRatio(wanted, background) >= ratio) return wanted;
    // Around 0.18 black and white contrast about equally: 0.23 / 0.05 = 4.6 against 1.05 / 0.23 =
    // 4.57. Above it black gives more, below it white.
    const QColor end = Luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    constexpr int kSteps = 64;
    // Small steps from the wanted colour make the first hit the least change, to within 1/64 of
    // the way.
    for (int step = 1; step <= kSteps; ++step) {
        const QColor moved = Mix(wanted, end, static_cast<double>(step) / kSteps);
        if (ContrastRatio(moved, background) >= ratio) return moved;
    }
    // Reached only when even pure black or white misses the ratio, so the result may fall short of
    // it.
    return end;
}

void MakeDisabledTextReadable(QPalette& palette) {
    const struct {
        QPalette::ColorRole text;
        QPalette::ColorRole background;
    } pairs[] = {{QPalette::WindowText, QPalette::Window},
                 {QPalette::ButtonText, QPalette::Button},
                 {QPalette::Text, QPalette::Base}};
    for (const auto& pair : pairs) {
        const QColor background = palette.color(QPalette::Disabled, pair.background);
        palette.setColor(QPalette::Disabled, pair.text,
                         ReadableOn(palette.color(QPalette::Disabled, pair.text), background));
    }
}

}  // namespace board_panel
