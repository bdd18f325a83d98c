// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's three modes as the user sees them: the caption, the lab panel shown or hidden,
// the timers, which pin diagram the help view shows for each board name, and the pictures
// themselves, drawn at their own size over the plot area and cut off at their image's bounds.

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "app/form_fixture.h"
#include "app/form_layout.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/fitting_label.h"
#include "app/ui/geometry.h"
#include "app/ui/svg_picture.h"
#include "serial/port.h"
#include "serial/recording_device.h"

namespace testing_app {
namespace {

using Calls = std::vector<std::string>;

class ModesTest : public FormTest {
  protected:
    void TearDown() override {
        FormTest::TearDown();
        serial::PortClose();
    }
    app::TForm1& startWith(const std::string& boardName) {
        writeSettings("COM4:\r\n" + boardName + "\r\n");
        app::TForm1& f = createForm();
        QCoreApplication::processEvents();
        return f;
    }
    // Which of Image1 to Image4 can be seen, by number.
    std::vector<int> visibleImages() {
        std::vector<int> visible;
        for (std::size_t i = 0; i < 4; ++i) {
            if (form().images()[i]->isVisible()) visible.push_back(static_cast<int>(i) + 1);
        }
        return visible;
    }

    serial::RecordingDevice line;
};

TEST_F(ModesTest, KestrumShowsThePanelStartsTheReadoutAndQuilletHidesItAgain) {
    app::TForm1& f = startWith("Nano");
    f.Timer1->start();  // as after Run
    f.MenuItem2->trigger();
    EXPECT_EQ(f.windowTitle(), "Kestrum 3.1  Nano");
    EXPECT_TRUE(f.Panel1->isVisible());
    EXPECT_TRUE(visibleImages().empty());
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_TRUE(f.Timer2->isActive());
    EXPECT_TRUE(f.state().stopRequested);

    f.MenuItem1->trigger();
    EXPECT_EQ(f.windowTitle(), "Quillet 3.1  Nano");
    EXPECT_FALSE(f.Panel1->isVisible());
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.Timer2->isActive());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ModesTest, WithoutAnOpenPortTheReadoutDoesNotStart) {
    line.failOpens(true);
    app::TForm1& f = startWith("Nano");
    for (QAction* item : {f.MenuItem2, f.MenuItem3}) {
        item->trigger();
        EXPECT_TRUE(f.Panel1->isVisible());
        EXPECT_FALSE(f.Timer2->isActive()) << item->text().toStdString();
    }
}

// Entering the lab panel discards both queues, then applies the board profile afresh: the
// frequency slider a user moved to 4 goes back to the profile's 2 and sends it.
TEST_F(ModesTest, EnteringThePanelPurgesThenAppliesTheProfile) {
    app::TForm1& f = startWith("Nano");
    f.ScrollBar4->setValue(4);
    line.clearCalls();
    f.MenuItem2->trigger();
    EXPECT_EQ(line.calls(), (Calls{"purge", "write V2", "write \\r"}));
    EXPECT_EQ(f.Label12->text(), "490 Hz");
    line.clearCalls();
    f.MenuItem2->trigger();  // again: the same steps, nothing moves
    EXPECT_EQ(line.calls(), (Calls{"purge"}));
}

struct HelpCase {
    const char* board;
    std::vector<int> images;
};

void PrintTo(const HelpCase& c, std::ostream* out) {
    *out << '"' << c.board << '"';
}

class HelpView : public ModesTest, public testing::WithParamInterface<HelpCase> {};

TEST_P(HelpView, ShowsThePictureOfTheBoardNamedExactly) {
    app::TForm1& f = startWith(GetParam().board);
    f.MenuItem3->trigger();
    EXPECT_TRUE(f.Panel1->isVisible());
    EXPECT_EQ(visibleImages(), GetParam().images);
    EXPECT_EQ(f.windowTitle().toStdString(), std::string("Kestrum 3.1  ") + GetParam().board);
    EXPECT_TRUE(f.Timer2->isActive());

    f.MenuItem2->trigger();
    EXPECT_TRUE(visibleImages().empty());
    f.MenuItem3->trigger();
    f.MenuItem1->trigger();
    EXPECT_FALSE(f.Panel1->isVisible());
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Boards, HelpView,
                         testing::Values(HelpCase{"Pico", {1}}, HelpCase{"Nano", {2}},
                                         HelpCase{"Tiny", {3}}, HelpCase{"CH32", {4}},
                                         HelpCase{"ch32", {}}, HelpCase{"Nano ", {}},
                                         HelpCase{"", {}}),
                         [](const testing::TestParamInfo<HelpCase>& param) {
                             return "Case" + std::to_string(param.index);
                         });

// The help view takes the board box's text as it is when the item is chosen.
TEST_F(ModesTest, HelpFollowsTheBoardBoxChangedInTheEditor) {
    app::TForm1& f = startWith("Pico");
    f.MenuItem3->trigger();
    EXPECT_EQ(visibleImages(), std::vector<int>{1});
    f.MenuItem1->trigger();
    f.ComboBox1->setCurrentIndex(3);  // "CH32"
    f.MenuItem3->trigger();
    EXPECT_EQ(visibleImages(), std::vector<int>{4});
    EXPECT_EQ(f.windowTitle(), "Kestrum 3.1  CH32");
}

bool IsWhite(QRgb pixel) {
    return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255;
}

int InkIn(const QImage& image, const QRect& area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += IsWhite(image.pixel(x, y)) ? 0 : 1;
    return ink;
}

// Each picture covers its own size from the image's corner, drawn over an opaque sibling
// created after it (as the plot frame is), and what of the image's bounds it does not
// cover shows the white panel.
TEST_F(ModesTest, PicturesAreDrawnAtTheirOwnSizeOverLaterSiblings) {
    app::TForm1& f = startWith("Pico");
    auto* frame = new QWidget(f.Panel1);
    frame->setStyleSheet("background: white");
    frame->setAutoFillBackground(true);
    frame->setGeometry(ui::ScaledRect({10, 10, 882, 360}, ui::DesignScale(f)));
    frame->show();
    const double scale = ui::DesignScale(f);
    const std::vector<std::string> boards = {"Pico", "Nano", "Tiny", "CH32"};
    const std::vector<QSize> sizes = {{844, 326}, {874, 354}, {869, 348}, {874, 354}};
    for (std::size_t i = 0; i < 4; ++i) {
        f.MenuItem1->trigger();
        f.ComboBox1->setBytes(boards[i]);
        f.MenuItem3->trigger();
        ui::SvgPicture& image = *f.images()[i];
        ASSERT_TRUE(image.isLoaded()) << boards[i];
        EXPECT_EQ(image.designSize(), sizes[i]);
        const QRect place = ui::ScaledRect(app::layout::kImages[i].rect, scale);
        EXPECT_EQ(image.geometry(), place);
        const QSize drawn = image.rendering().deviceIndependentSize().toSize();
        EXPECT_EQ(drawn,
                  QSize(qRound(sizes[i].width() * scale), qRound(sizes[i].height() * scale)));

        const QImage panel = f.Panel1->grab().toImage();
        const QRect picture(place.topLeft(), drawn.boundedTo(place.size()));
        EXPECT_GT(InkIn(panel, picture), picture.width() * picture.height() / 20) << boards[i];
        // The strips of the image right of and below the picture: only the white panel.
        const QRect right(place.left() + drawn.width() + 1, place.top(),
                          place.width() - drawn.width() - 2, place.height());
        const QRect below(place.left(), place.top() + drawn.height() + 1, place.width(),
                          place.height() - drawn.height() - 2);
        for (const QRect& strip : {right, below}) {
            if (strip.width() > 0 && strip.height() > 0) {
                EXPECT_EQ(InkIn(panel, strip), 0) << boards[i];
            }
        }
    }
}

// At twice the density the picture is drawn afresh from its vectors at the real size, the same
// as the drawing rendered at that size, not an enlarged small bitmap.
TEST(SvgPicture, IsRenderedFromItsVectorsAtTheRealSize) {
    QWidget parent;
    ui::SvgPicture picture(":/kestrum/board_tiny.svg", 2.0, &parent);
    const QImage rendering = picture.rendering();
    ASSERT_EQ(rendering.size(), QSize(869 * 2, 348 * 2));

    QImage direct(rendering.size(), QImage::Format_ARGB32_Premultiplied);
    direct.fill(Qt::transparent);
    QPainter painter(&direct);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QSvgRenderer(QStringLiteral(":/kestrum/board_tiny.svg")).render(&painter);
    painter.end();
    EXPECT_TRUE(rendering.convertToFormat(direct.format()) == direct);

    ui::SvgPicture small(":/kestrum/board_tiny.svg", 1.0, &parent);
    const QImage enlarged = small.rendering().scaled(rendering.size());
    EXPECT_FALSE(enlarged.convertToFormat(direct.format()) == direct);
}

TEST(SvgPicture, AMissingFileShowsNothing) {
    QWidget parent;
    ui::SvgPicture picture(":/kestrum/no_such_board.svg", 1.0, &parent);
    EXPECT_FALSE(picture.isLoaded());
    EXPECT_TRUE(picture.rendering().isNull());
}

}  // namespace
}  // namespace testing_app
