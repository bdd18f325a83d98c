// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of our help pictures stands at least 4.5:1 against what lies under it. Each text
// is drawn alone over the picture without texts; the pixels it changes are its own, and what
// the picture shows there without it is its background.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <map>
#include <vector>

#include "board_panel/readable_colours.h"

namespace {

// Rasterises each help picture without its text elements, then once more per text with only that
// one put back, and checks the contrast of the two colours found. Both renders share the root
// element and so the default size, which lets pixels be compared by coordinate. The text colour
// comes from the markup, since antialiased edges blend it with the background.
QImage Render(const QString& svg) {
    QSvgRenderer renderer(svg.toUtf8());
    QImage image(renderer.defaultSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so parts the picture leaves unpainted would differ
    // between two renders without this fill.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The colour most of `where` shows in `image`.
QColor MostCommon(const QImage& image, const std::vector<QPoint>& where) {
    std::map<QRgb, int> counts;
    for (const QPoint& p : where)
        ++counts[image.pixel(p)];
    auto best = counts.begin();
    // On a tie the strict comparison keeps the lower QRgb value; `where` must not be empty, or
    // `best` is end() when it is read below.
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        if (it->second > best->second) best = it;
    }
    return QColor(best->first);
}

TEST(PictureContrast, EveryTextStandsOutFromItsBackground) {
    // Matches only texts without child elements.
    const QRegularExpression textElement("<text[^>]*>[^<]*</text>");
    const QRegularExpression fill("fill=\"(#[0-9a-fA-F]{6})\"");
    for (const char* file : {":/kestrum/board_pico.svg", ":/kestrum/board_nano.svg",
                             ":/kestrum/board_tiny.svg", ":/kestrum/board_ch32.svg"}) {
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file;
        const QString svg = QString::fromUtf8(in.readAll());
        std::vector<QRegularExpressionMatch> texts;
        for (const auto& m : textElement.globalMatch(svg))
            texts.push_back(m);
        // Keeps the test from passing with nothing checked should the pattern stop matching.
        ASSERT_GT(texts.size(), 20u) << file;
        QString withoutTexts = svg;
        withoutTexts.remove(textElement);
        const QImage background = Render(withoutTexts);
        for (const auto& text : texts) {
            QString alone = withoutTexts;
            // Placed last in the document, the text is painted over all other shapes.
            alone.replace(QStringLiteral("</svg>"), text.captured(0) + QStringLiteral("</svg>"));
            const QImage drawn = Render(alone);
            std::vector<QPoint> ink;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    if (drawn.pixel(x, y) != background.pixel(x, y)) ink.emplace_back(x, y);
            // MostCommon needs at least one point.
            ASSERT_FALSE(ink.empty()) << file << ": " << text.captured(0).toStdString();
            const QColor under = MostCommon(background, ink);
            const auto colour = fill.match(text.captured(0));
            // Black is SVG's initial fill, used when the element has no six-digit hex fill.
            const QColor textColour(colour.hasMatch() ? colour.captured(1)
                                                      : QStringLiteral("#000000"));
            EXPECT_GE(board_panel::ContrastRatio(textColour, under), 4.5)
                << file << ": " << text.captured(0).toStdString() << " on "
                << under.name().toStdString();
        }
    }
}

}  // namespace
