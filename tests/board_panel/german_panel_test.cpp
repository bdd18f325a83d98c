// SPDX-License-Identifier: GPL-3.0-or-later
// The front panel under a German locale (CTest runs this program with LC_ALL=de_DE.UTF-8):
// its texts are German, its controls keep their names, and no text is cut off, in the wide
// layout and in the compact one, although German words run longer.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <string>
#include <vector>

#include "board_panel/panel_fixture.h"
#include "board_panel/run_controls.h"

namespace {

// Measures the captions of the shown panel against the room the layout gave them, and checks a
// sample of its texts for their German wording. expectEveryTextFits goes through the widgets one
// kind at a time and puts the layout's name and the text into each failure. It measures whatever
// layout is in force, so a test switches the layout first and then calls it.
class GermanPanel : public board_panel_test::PanelFixture {
  protected:
    // Each shown caption has the room its text needs.
    void expectEveryTextFits(const char* layout) {
        // Runs the event loop so that a layout change requested just before the call is carried
        // out before widths are read.
        QTest::qWait(200);
        for (auto* label : panel_->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty()) continue;
            // For a label without word wrap the minimum hint is the width of its whole text.
            EXPECT_GE(label->width(), label->minimumSizeHint().width())
                << layout << ": label " << label->text().toStdString();
        }
        for (auto* button : panel_->findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || button->text().isEmpty()) continue;
            EXPECT_GE(button->width(), button->minimumSizeHint().width())
                << layout << ": button " << button->text().toStdString();
        }
        for (auto* group : panel_->findChildren<QGroupBox*>()) {
            if (!group->isVisible()) continue;
            // A group box works its title into the minimum hint, so a long title counts even over
            // narrow contents.
            EXPECT_GE(group->width(), group->minimumSizeHint().width())
                << layout << ": group " << group->title().toStdString();
        }
        for (auto* box : panel_->findChildren<QComboBox*>()) {
            if (!box->isVisible()) continue;
            EXPECT_GE(box->width(), box->sizeHint().width())
                << layout << ": " << box->currentText().toStdString();
        }
        for (auto* tabs : panel_->findChildren<QTabBar*>()) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                const QString title = tabs->tabText(tab);
                // Compares with the bare text width, without the tab's padding; tabs of a hidden
                // bar are measured too.
                EXPECT_GE(tabs->tabRect(tab).width(), tabs->fontMetrics().horizontalAdvance(title))
                    << layout << ": tab " << title.toStdString();
            }
        }
    }
};

TEST_F(GermanPanel, SpeaksGermanAndKeepsTheNamesOfItsControls) {
    EXPECT_EQ(panel_->windowTitle(), "Virtuelles Board");
    const board_panel::RunControls& controls = *panel_->runControls();
    EXPECT_EQ(controls.pauseButton()->text(), "Pause");
    EXPECT_EQ(controls.pauseButton()->toolTip(), "Das Programm anhalten (wie „I“)");
    // Object names are identifiers and not shown, so they stay the same in every language, unlike
    // the texts beside them.
    EXPECT_EQ(controls.pauseButton()->objectName(), "pauseButton");
    EXPECT_EQ(controls.stepButton()->text(), "Schritt");
    EXPECT_EQ(controls.stepButton()->objectName(), "stepButton");
    EXPECT_EQ(controls.runButton()->text(), "Weiter");
    EXPECT_EQ(controls.runButton()->objectName(), "runButton");
    QStringList groups;
    // The search covers the whole widget tree, so the check depends neither on nesting nor on the
    // order of the groups.
    for (auto* group : panel_->findChildren<QGroupBox*>())
        groups << group->title();
    EXPECT_TRUE(groups.contains("Datenspeicher")) << groups.join(", ").toStdString();
    EXPECT_TRUE(groups.contains("Analogeingänge")) << groups.join(", ").toStdString();
}

TEST_F(GermanPanel, EveryTextFitsInTheWideAndTheCompactLayout) {
    expectEveryTextFits("wide");
    panel_->setCompact(true);
    expectEveryTextFits("compact");
}

}  // namespace
