// SPDX-License-Identifier: GPL-3.0-or-later
// The help view's pin diagrams as the executable carries them: each board's picture loads from
// the resources, has the size the help view lays out, covers its whole canvas, draws nothing
// outside it, has content in every part, and shows the board's signals and subroutines.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/qt_application.h"

namespace {

// One parameter of the suite; the resource path also supplies the test's name suffix.
struct BoardPicture {
    QString resource;
    QSize size;
    QStringList texts;  // each one a whole text of the picture
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BoardPicture; a failing parameter is then printed as its path instead of its raw bytes.
void PrintTo(const BoardPicture& picture, std::ostream* out) {
    *out << picture.resource.toStdString();
}

// Puts the eleven labels wanted in every picture before the board's own.
QStringList SignalsAnd(const QStringList& more) {
    return QStringList{"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "AD0", "AD1", "AD2"} + more;
}

// The ch32 entry spells out its numbers instead of using this list, because there 241 is wanted as
// part of a longer text.
const QStringList kGosub240To246{"240", "241", "242", "243", "244", "245", "246"};

const std::vector<BoardPicture>& Pictures() {
    static const std::vector<BoardPicture> pictures{
        {":/kestrum/board_pico.svg",
         {844, 326},
         SignalsAnd({"PWM1", "PWM2", "Reset", "USB", "RP2040"}) + kGosub240To246},
        {":/kestrum/board_nano.svg",
         {874, 354},
         SignalsAnd({"PWM1", "PWM2", "Pout", "Pdir", "Pin", "Pullup", "Mega328"}) + kGosub240To246},
        {":/kestrum/board_tiny.svg",
         {869, 348},
         SignalsAnd({"PWM", "DA", "UPDI", "RESET", "Tiny3216"}) + kGosub240To246},
        {":/kestrum/board_ch32.svg",
         {874, 354},
         SignalsAnd({"PWM1", "PWM2", "op-amp", "Gosub 240 … 255", "Gosub 250", "240", "242", "243",
                     "244", "245", "246", "250", "241, 247 … 249, 251 … 255"})},
    };
    return pictures;
}

// The picture drawn at `scale` into a transparent image with a margin of `margin` pixels.
QImage Render(QSvgRenderer& renderer, QSize size, double scale, int margin) {
    // At scale 2 with a margin of 20, a picture of 844 x 326 is drawn 1688 x 652 into an image of
    // 1728 x 692.
    const QSize drawn = size * scale;
    QImage image(drawn + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels; cleared to alpha 0, whatever has alpha afterwards
    // was drawn by the picture.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(margin, margin), QSizeF(drawn)));
    return image;
}

// Opaque with at least one channel below 160: pure red (255, 0, 0) counts through its green and
// blue, light grey (200, 200, 200) does not.
bool IsInk(QRgb pixel) {
    return qAlpha(pixel) == 255 && std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 160;
}

// Reads the SVG's XML, not the rendered pixels. By default readElementText raises an error on a
// child element, so a text split into nested elements fails the check at the end.
QSet<QString> TextsOf(const QString& resource) {
    QFile file(resource);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and needs a void function.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << resource.toStdString();
    QXmlStreamReader xml(&file);
    QSet<QString> texts;
    // atEnd is also true after a parse error, so broken XML ends the loop too and hasError tells
    // the two apart.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            texts.insert(xml.readElementText());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

class BoardPictures : public testing::TestWithParam<BoardPicture> {};

TEST_P(BoardPictures, LoadWithTheirDesignSize) {
    QSvgRenderer renderer(GetParam().resource);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), GetParam().size);
    // A view box from the origin with the same size makes one SVG unit one pixel at scale 1.
    EXPECT_EQ(renderer.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(GetParam().size)));
}

TEST_P(BoardPictures, CoverTheirCanvasAndDrawNothingOutsideIt) {
    QSvgRenderer renderer(GetParam().resource);
    constexpr int kMargin = 20;
    for (const double scale : {1.0, 2.0}) {
        const QImage image = Render(renderer, GetParam().size, scale, kMargin);
        const QRect canvas(QPoint(kMargin, kMargin), GetParam().size * scale);
        int outside = 0, uncovered = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                // A band one pixel wide around the canvas is tolerated: for a width of 844 at
                // scale 1 the canvas spans x 20 to 863, and x 19 to 864 may have alpha.
                if (!canvas.adjusted(-1, -1, 1, 1).contains(x, y) && alpha != 0) ++outside;
                // No tolerance inwards: a half-transparent pixel on the canvas edge counts as
                // uncovered.
                if (canvas.contains(x, y) && alpha != 255) ++uncovered;
            }
        }
        EXPECT_EQ(outside, 0) << "pixels drawn outside the canvas at scale " << scale;
        EXPECT_EQ(uncovered, 0) << "pixels of the canvas not covered at scale " << scale;
    }
}

TEST_P(BoardPictures, HaveContentInEveryPartAtScaleOne) {
    QSvgRenderer renderer(GetParam().resource);
    // Without a margin, the cells below divide the canvas itself.
    const QImage image = Render(renderer, GetParam().size, 1.0, 0);
    constexpr int kColumns = 4, kRows = 2;
    // Integer division: 844 x 326 gives cells of 211 x 163, while a width of 874 gives 218 and
    // leaves the last two pixel columns unexamined.
    const int cellWidth = image.width() / kColumns, cellHeight = image.height() / kRows;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            int ink = 0;
            for (int y = row * cellHeight; y < (row + 1) * cellHeight; ++y)
                for (int x = column * cellWidth; x < (column + 1) * cellWidth; ++x)
                    ink += IsInk(image.pixel(x, y)) ? 1 : 0;
            EXPECT_GT(ink, 100) << "part " << column << "," << row;
        }
    }
}

TEST_P(BoardPictures, ShowTheBoardsSignalsAndSubroutines) {
    const QSet<QString> texts = TextsOf(GetParam().resource);
    // Whole texts are compared, so a "PWM1" in the picture does not satisfy a wanted "PWM".
    for (const QString& wanted : GetParam().texts)
        EXPECT_TRUE(texts.contains(wanted)) << wanted.toStdString();
}

// Test names after the board: Boards/BoardPictures.Load.../pico.
std::string BoardOf(const testing::TestParamInfo<BoardPicture>& picture) {
    // ":/kestrum/board_pico.svg" is cut after its first underscore to "pico.svg", then before the
    // dot to "pico". GoogleTest requires these suffixes to be unique and made of letters, digits
    // or underscores, which binds the resource names too.
    return picture.param.resource.section('_', 1).section('.', 0, 0).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardPictures, testing::ValuesIn(Pictures()), BoardOf);

}  // namespace
