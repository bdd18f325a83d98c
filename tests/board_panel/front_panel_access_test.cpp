// SPDX-License-Identifier: GPL-3.0-or-later
// The front panel without a mouse and through a screen reader's eyes: every control has a
// name, the pins are keys that Tab reaches and Space presses, each named with its state, the
// data memory is a table of named cells, and dimmed texts and lit inputs can be told from
// what lies around them.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/accessible_walk.h"
#include "board/board_control.h"
#include "board/virtual_board.h"
#include "board_panel/board_panel_window.h"
#include "board_panel/memory_grid.h"
#include "board_panel/panel_fixture.h"
#include "board_panel/pin_key.h"
#include "board_panel/pin_leds.h"
#include "board_panel/readable_colours.h"
#include "board_panel/run_controls.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class FrontPanelAccess : public board_panel_test::PanelFixture {
  protected:
    void SetUp() override {
        PanelFixture::SetUp();
        if (HasFatalFailure()) return;
        panel_->activateWindow();
        QApplication::setActiveWindow(panel_.get());
        ASSERT_TRUE(pumpUntil([this] { return panel_->shownSequence() != 0; }));
    }
    static QString nameOf(QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    }
};

// The text's ink against `background`: of the pixels drawn (the text, and frames lighter
// than it), the one that stands out most.
double TextContrast(const QImage& image, const QColor& background) {
    double best = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, board_panel::ContrastRatio(image.pixelColor(x, y), background));
    return best;
}

TEST_F(FrontPanelAccess, EveryShownControlHasANameAndThePinsAndMemoryAreAmongThem) {
    const auto controls = testing_a11y::ShownInteractiveControls(*panel_);
    EXPECT_EQ(testing_a11y::NamingProblems(controls), std::vector<std::string>{});
    QStringList names;
    for (const auto& control : controls)
        names << control.name;
    for (const char* expected : {"P0, input, ", "P7, input, ", "Data memory", "AD0 level",
                                 "AD2 automatic", "Board program"}) {
        EXPECT_EQ(names.filter(QRegularExpression(QStringLiteral("^") + expected)).size(), 1)
            << expected << " in " << names.join(" | ").toStdString();
    }
}

// Space on a pin asks for the next outside level, as a click does, and its name follows.
TEST_F(FrontPanelAccess, TabReachesThePinsAndSpaceCyclesAnInputAsAClickDoes) {
    board_panel::PinLeds* pins = panel_->pins();
    pins->key(0)->setFocus(Qt::TabFocusReason);
    for (int pin = 1; pin <= 3; ++pin)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), pins->key(3));

    QTest::keyClick(pins->key(3), Qt::Key_Space);
    EXPECT_EQ(nameOf(pins->key(3)), "P3, input, held high");
    EXPECT_TRUE(pumpUntil([&] { return (board_.control().latest().drivenPins & 8) != 0; }));
    EXPECT_TRUE(pumpUntil([&] { return (board_.control().latest().drivenLevels & 8) != 0; }));

    QTest::keyClick(pins->key(3), Qt::Key_Return);
    EXPECT_EQ(nameOf(pins->key(3)), "P3, input, held low");
    QTest::keyClick(pins->key(3), Qt::Key_Space);
    EXPECT_TRUE(pumpUntil([&] { return board_.control().latest().drivenPins == 0; }));
    EXPECT_TRUE(nameOf(pins->key(3)).startsWith("P3, input, "))
        << nameOf(pins->key(3)).toStdString();
    EXPECT_FALSE(nameOf(pins->key(3)).contains("held"));
}

TEST_F(FrontPanelAccess, TheDataMemoryIsATableOfNamedCells) {
    QAccessibleInterface* memory = QAccessible::queryAccessibleInterface(panel_->memory());
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->role(), QAccessible::Table);
    EXPECT_EQ(memory->text(QAccessible::Name), "Data memory");
    QAccessibleTableInterface* table = memory->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 16);
    EXPECT_EQ(table->columnCount(), 16);
    EXPECT_EQ(table->rowDescription(15), "F0");
    EXPECT_EQ(table->columnDescription(10), "+A");
    QAccessibleInterface* cell = table->cellAt(3, 15);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "3F: 00");
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 3);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 15);
    EXPECT_EQ(memory->indexOfChild(cell), 0x3F);
    // The cell [B+] reads and writes (B is 0 at start) is the selected one.
    ASSERT_EQ(table->selectedCells().size(), 1);
    EXPECT_EQ(table->selectedCells().front()->text(QAccessible::Name), "00: 00");
}

// WCAG AA: 4.5:1 for text, 3:1 for the parts of a control.
TEST_F(FrontPanelAccess, DimmedTextsAndLitInputsStandOutFromTheirBackground) {
    QPushButton* pause = panel_->runControls()->pauseButton();
    ASSERT_TRUE(pumpUntil([&] { return !pause->isEnabled(); }));  // no program runs
    const QColor face = pause->palette().color(QPalette::Disabled, QPalette::Button);
    EXPECT_GE(TextContrast(pause->grab().toImage(), face), 4.5) << "disabled Pause";
    EXPECT_GE(TextContrast(panel_->runControls()->stepButton()->grab().toImage(), face), 4.5)
        << "disabled Step";

    const QImage memory = panel_->memory()->grab().toImage();
    const int labelWidth =
        static_cast<int>(panel_->memory()->cellRect(0).left() * memory.devicePixelRatio());
    EXPECT_GE(TextContrast(memory.copy(0, 0, labelWidth, memory.height()),
                           panel_->memory()->palette().color(QPalette::Base)),
              4.5)
        << "the rows' addresses";

    board_panel::PinLeds* pins = panel_->pins();
    QTest::keyClick(pins->key(2), Qt::Key_Space);  // held high: lit
    ASSERT_TRUE(pumpUntil([&] { return (pins->levels().pins & 4) != 0; }));
    const QImage leds = pins->grab().toImage();
    const qreal ratio = leds.devicePixelRatio();
    const QPoint centre = pins->ledRect(2).center() * ratio;
    const QColor panelColour = pins->palette().color(QPalette::Window);
    EXPECT_GE(board_panel::ContrastRatio(leds.pixelColor(centre), panelColour), 3.0)
        << leds.pixelColor(centre).name().toStdString();
}

}  // namespace
