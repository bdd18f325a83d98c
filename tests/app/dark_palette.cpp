// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dark_palette.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace testing_app {
namespace {

// Builds the dark palette and measures how well text stands out in a picture. Each colour channel
// is made linear, the channels are weighted into a luminance, and two luminances give a contrast
// ratio; InkContrast applies that ratio to the pixels of an area, against the colour found there
// most often.
double Linear(double channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    // The weights add up to 1, so black gives 0 and white 1.
    return 0.2126 * Linear(colour.red()) + 0.7152 * Linear(colour.green()) +
           0.0722 * Linear(colour.blue());
}

}  // namespace

QPalette DarkPalette() {
    const QColor window(53, 53, 53);
    const QColor field(35, 35, 35);
    const QColor text(230, 230, 230);
    QPalette dark(window);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, field);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::ToolTipBase, field);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    // setColor without a group sets all groups, so the disabled greys must come after the calls
    // above or be overwritten.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    }
    return dark;
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double first = Luminance(a);
    const double second = Luminance(b);
    // Larger over smaller makes the order of the arguments irrelevant; black and white give 1.05 /
    // 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

double InkContrast(const QImage& picture, const QRect& area) {
    // Keeps pixel() within the picture; an area wholly outside leaves nothing to count and yields
    // 1.
    const QRect inside = area.intersected(picture.rect());
    std::unordered_map<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y)];
    }
    if (counts.empty()) return 1;
    const auto background =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    const QColor paper = QColor::fromRgb(background->first);
    double most = 1;
    // Smoothed edge pixels lie between ink and background, so the maximum picks the strokes' full
    // colour.
    for (const auto& [pixel, count] : counts)
        most = std::max(most, ContrastRatio(paper, QColor::fromRgb(pixel)));
    return most;
}

}  // namespace testing_app
