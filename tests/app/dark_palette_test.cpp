// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the three windows stays readable under a dark desktop's palette as under the
// default light one: the editor, the lab panel and the built-in board's front panel, read
// from their pixels. The palette changes while the windows are open, as when a desktop
// switches to dark. The plot keeps its own colours under any palette: white, black frame.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <string>
#include <vector>

#include "app/core_services.h"
#include "app/dark_palette.h"
#include "app/form_fixture.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/plot_canvas.h"
#include "board_panel/board_panel_window.h"
#include "board_panel/memory_grid.h"

namespace testing_app {
namespace {

// Text against its background, as the web's accessibility guidelines ask of normal text.
constexpr double kReadable = 4.5;

// Where a widget shows its text, in its own logical pixels; empty when it shows none.
QRect TextArea(QWidget& w) {
    const QRect inner = w.rect().adjusted(3, 3, -3, -3);
    if (auto* label = qobject_cast<QLabel*>(&w))
        return label->text().isEmpty() ? QRect() : w.rect();
    if (auto* button = qobject_cast<QAbstractButton*>(&w))
        return button->text().isEmpty() ? QRect() : inner;
    if (auto* field = qobject_cast<QLineEdit*>(&w))
        return field->text().isEmpty() ? QRect() : inner;
    if (auto* box = qobject_cast<QComboBox*>(&w))
        return box->currentText().isEmpty() || box->isEditable() ? QRect() : inner;
    if (auto* group = qobject_cast<QGroupBox*>(&w)) {
        return group->title().isEmpty() ? QRect()
                                        : QRect(0, 0, w.width(), w.fontMetrics().height());
    }
    if (auto* list = qobject_cast<QAbstractItemView*>(&w))
        return list->model()->rowCount() == 0 ? QRect() : inner;
    if (auto* text = qobject_cast<QPlainTextEdit*>(&w))
        return text->toPlainText().isEmpty() ? QRect() : inner;
    if (qobject_cast<QProgressBar*>(&w) || qobject_cast<board_panel::MemoryGrid*>(&w))
        return w.rect();
    return {};
}

// The texts of `window` whose ink stands out from their background by less than kReadable;
// disabled controls and whatever lies inside `instrument` (window pixels) are not looked at.
std::vector<std::string> Unreadable(QWidget& window, QRect instrument = {}) {
    std::vector<std::string> found;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != &window) continue;
        const QRect inWindow(w->mapTo(&window, QPoint(0, 0)), w->size());
        if (instrument.contains(inWindow)) continue;
        const QRect area = TextArea(*w);
        if (area.isEmpty()) continue;
        const QImage picture = w->grab().toImage();
        const double ratio = picture.devicePixelRatio();
        const QRect pixels(area.topLeft() * ratio, area.size() * ratio);
        const double contrast = InkContrast(picture, pixels);
        if (contrast < kReadable) {
            found.push_back(w->objectName().toStdString() + " (" + w->metaObject()->className() +
                            "): " + std::to_string(contrast));
        }
    }
    return found;
}

class PaletteTest : public FormTest, public testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        before_ = QApplication::palette();
        writeSettings("SIM:\r\nNano\r\n");
        createForm();
        services.showBoardPanelBeside(form());
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel() && panel()->isVisible(); }, 5000));
        if (GetParam()) QApplication::setPalette(DarkPalette());
        QTest::qWait(100);
    }
    void TearDown() override {
        QApplication::setPalette(before_);
        FormTest::TearDown();
    }
    board_panel::BoardPanelWindow* panel() { return services.boardPanel(); }
    QRect plotArea() {
        return QRect(form().Shape1->mapTo(&form(), QPoint(0, 0)), form().Shape1->size());
    }

    app::CoreServices services;
    QPalette before_;
};

TEST_P(PaletteTest, EveryTextOfTheThreeWindowsIsReadable) {
    EXPECT_EQ(Unreadable(form()), std::vector<std::string>{}) << "the editor";
    EXPECT_EQ(Unreadable(*panel()), std::vector<std::string>{}) << "the front panel";
    form().MenuItem2->trigger();
    QTest::qWait(50);
    EXPECT_EQ(Unreadable(form(), plotArea()), std::vector<std::string>{}) << "the lab panel";
    form().Button76->click();  // the readout rests: its hint shows on the "In/Out" box
    QTest::qWait(50);
    auto* paused = form().GroupBox1->findChild<QLabel*>(QStringLiteral("ReadoutPausedHint"));
    ASSERT_TRUE(paused != nullptr && paused->isVisible());
    EXPECT_EQ(Unreadable(form(), plotArea()), std::vector<std::string>{}) << "readout off";
}

TEST_P(PaletteTest, ThePlotKeepsItsWhiteAndBlack) {
    form().MenuItem2->trigger();
    const QImage plot = form().Panel1Canvas->image();
    const double ppd = form().Panel1Canvas->pixelsPerDesignPixel();
    const auto at = [&](int x, int y) {
        return plot.pixelColor(static_cast<int>(x * ppd), static_cast<int>(y * ppd));
    };
    EXPECT_EQ(at(56, 29), QColor(Qt::white)) << "inside the frame";
    EXPECT_EQ(at(10, 29), QColor(Qt::black)) << "the frame's left edge";
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, PaletteTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "Dark" : "Light");
                         });

}  // namespace
}  // namespace testing_app
