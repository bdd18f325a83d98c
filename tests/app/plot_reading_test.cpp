// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the plot in the main window: the measurement strip switched in the right-click
// menu and kept in the user's own view settings (Kestrum.ini keeps its two lines), "Open
// samples..." refusing a file that is no samples file with the plot left as it was, Esc
// removing the cursors, and "Save picture..." saving what the user sees.
//
// The window runs at 120 dpi, so a design pixel is a real pixel of the canvas.

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <fstream>
#include <sstream>
#include <string>

#include "app/form_fixture.h"
#include "app/scripted_file_dialog.h"
#include "app/ui/plot_canvas.h"
#include "app/ui/plot_export_menu.h"
#include "app/ui/plot_viewer.h"
#include "lab/plot_geometry.h"

namespace testing_app {
namespace {

[[maybe_unused]] const bool kAt120Dpi = qputenv("QT_FONT_DPI", "120");

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class PlotReadingTest : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        writeSettings("/dev/kestrum-no-such-port:\r\nNano\r\n");  // never opens
        createForm();
        form().plotMenu().setDialogRunner(&dialogs);
        form().MenuItem2->trigger();  // the lab panel
        form().Edit21->setText("0");
        form().Edit10->setText("0");
    }

    QAction& entry(const QString& text) {
        for (QAction* action : form().plotMenu().menu().actions())
            if (action->text() == text) return *action;
        throw std::runtime_error("no entry " + text.toStdString());
    }
    // A sweep of "AD0" on a port that is not open: 500 samples of 0 at once.
    void sweep() { QTest::mouseClick(form().Button70, Qt::LeftButton); }
    void open(const std::string& path) {
        dialogs.answers.push_back({true, path, 1});
        entry("Open samples...").trigger();
    }
    std::string path(const std::string& name) const { return directory() + "/" + name; }

    ScriptedDialog dialogs;
};

TEST_F(PlotReadingTest, TheStripsChoiceIsKeptInTheUsersViewSettingsNotInKestrumIni) {
    ASSERT_FALSE(form().plotViewer().measurementsShown());  // off until chosen
    entry("Measurements").trigger();
    EXPECT_TRUE(form().plotViewer().measurementsShown());
    const std::string viewSettings = directory() + "/view-config/kestrum/view.ini";
    EXPECT_EQ(FileText(viewSettings), "measurements=1\n");

    form().close();
    EXPECT_EQ(FileText(path("Kestrum.ini")), "/dev/kestrum-no-such-port:\r\nNano\r\n");
    createForm();
    EXPECT_TRUE(form().plotViewer().measurementsShown());
    form().plotMenu().setDialogRunner(&dialogs);
    EXPECT_TRUE(entry("Measurements").isChecked());
    entry("Measurements").trigger();
    EXPECT_EQ(FileText(viewSettings), "measurements=0\n");
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlotReadingTest, AFileThatIsNoSamplesFileLeavesThePlotAsItWas) {
    sweep();
    const QImage before = form().Panel1Canvas->image().copy();
    const auto rowsBefore = form().state().lastCycle.record().rows.size();
    std::ofstream(path("bad.csv"), std::ios::binary)
        << "Time (ms),Index,AD0\r\n0.000,0,5\r\n4.000,1,five\r\n";
    open(path("bad.csv"));
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(errors[0], "\"" + path("bad.csv") +
                             "\", line 3: \"five\" in column \"AD0\" is not a whole number from "
                             "0 to 255");
    EXPECT_EQ(form().Panel1Canvas->image(), before);
    EXPECT_FALSE(form().plotViewer().viewCanvas().isVisible());
    EXPECT_EQ(form().state().lastCycle.record().rows.size(), rowsBefore);
    EXPECT_EQ(dialogs.requests.back().filter, "CSV table (*.csv)|*.csv");
}

TEST_F(PlotReadingTest, AnOpenedBitFileShowsWithTheBitsNamesAndSavesAgainAsItWas) {
    std::string csv = "Index,Bit 0,Bit 1,Bit 2,Bit 3,Bit 4,Bit 5,Bit 6,Bit 7\r\n";
    for (int i = 0; i < 250; ++i)
        csv += std::to_string(i) + (i % 10 < 5 ? ",1" : ",0") + ",0,0,0,0,0,0,1\r\n";
    std::ofstream(path("bits.csv"), std::ios::binary) << csv;
    open(path("bits.csv"));
    ASSERT_TRUE(errors.empty()) << errors[0];
    EXPECT_TRUE(form().plotViewer().viewCanvas().isVisible());
    EXPECT_TRUE(form().findChild<QWidget*>("BitTraceNames")->isVisible());
    // Bit 0 high over its first samples: its upper level from x = 12.
    EXPECT_EQ(form().plotViewer().viewCanvas().image().pixelColor(20, lab::BitY(0, 1)),
              QColor(0, 0, 0));

    dialogs.answers.push_back({true, path("again.csv"), 1});
    entry("Save samples...").trigger();
    EXPECT_EQ(FileText(path("again.csv")), csv);

    sweep();  // a sweep takes the plot back
    EXPECT_FALSE(form().plotViewer().viewCanvas().isVisible());
    EXPECT_EQ(form().state().lastCycle.record().mode, "AD0");
}

TEST_F(PlotReadingTest, EscRemovesTheCursorsAndHomeReturnsTheView) {
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    sweep();
    QTest::mouseClick(form().Panel1Canvas, Qt::LeftButton, {}, {200, 200});
    QTest::mouseClick(form().Panel1Canvas, Qt::LeftButton, {}, {600, 200});
    EXPECT_TRUE(form().plotViewer().cursors().second().has_value());
    form().Button70->setFocus();
    QTest::keyClick(form().Button70, Qt::Key_Escape);
    EXPECT_FALSE(form().plotViewer().cursors().any());
    EXPECT_FALSE(form().plotViewer().overlay().showsCursors());

    QWheelEvent wheel(QPointF(400, 200), form().Panel1Canvas->mapToGlobal(QPointF(400, 200)), {},
                      {0, 240}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(form().Panel1Canvas, &wheel);
    EXPECT_FALSE(form().plotViewer().view().isFixed());
    // In a time field Home moves to the text's start and leaves the plot alone.
    form().Edit10->setFocus();
    form().Edit10->setCursorPosition(1);
    QTest::keyClick(form().Edit10, Qt::Key_Home);
    EXPECT_EQ(form().Edit10->cursorPosition(), 0);
    EXPECT_FALSE(form().plotViewer().view().isFixed());
    form().Button70->setFocus();
    QTest::keyClick(form().Button70, Qt::Key_Home);
    EXPECT_TRUE(form().plotViewer().view().isFixed());
}

// The plot reached with Tab takes its keys; Esc, the window's key, still removes the cursors.
TEST_F(PlotReadingTest, TheFocusedPlotTakesTheCursorAndZoomKeys) {
    sweep();
    form().activateWindow();
    QApplication::setActiveWindow(&form());
    form().Panel1Canvas->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(form().Panel1Canvas->hasFocus());
    QTest::keyClick(form().Panel1Canvas, Qt::Key_1);
    ASSERT_TRUE(form().plotViewer().cursors().first().has_value());
    const int middle = *form().plotViewer().cursors().first();
    QTest::keyClick(form().Panel1Canvas, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(form().plotViewer().cursors().first(), middle + 10);
    QTest::keyClick(form().Panel1Canvas, Qt::Key_2);
    EXPECT_EQ(form().plotViewer().cursors().second(), middle);
    QTest::keyClick(form().Panel1Canvas, Qt::Key_Plus);
    EXPECT_FALSE(form().plotViewer().view().isFixed());
    QTest::keyClick(form().Panel1Canvas, Qt::Key_Home);
    EXPECT_TRUE(form().plotViewer().view().isFixed());
    QTest::keyClick(form().Panel1Canvas, Qt::Key_Escape);
    EXPECT_FALSE(form().plotViewer().cursors().any());
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlotReadingTest, SavePictureSavesTheCursorsAndTheStripAsShown) {
    entry("Measurements").trigger();
    sweep();
    QTest::mouseClick(form().Panel1Canvas, Qt::LeftButton, {}, {400, 200});
    dialogs.answers.push_back({true, path("seen.png"), 1});
    entry("Save picture...").trigger();
    const QImage saved(QString::fromStdString(path("seen.png")), "PNG");
    ASSERT_FALSE(saved.isNull());
    const QImage canvas = form().Panel1Canvas->image();
    EXPECT_EQ(saved.size(), canvas.size());
    const QRect strip = form().plotViewer().overlay().stripRect();
    EXPECT_NE(saved.copy(strip), canvas.copy(strip).convertToFormat(saved.format()));
    const int cursorX = lab::SweepX(*form().plotViewer().cursors().first(), lab::kTimedStep, 12);
    EXPECT_EQ(saved.pixelColor(cursorX, 300), QColor(220, 110, 0));
    EXPECT_EQ(saved.pixelColor(100, 200), QColor(0, 128, 0));  // the grid below
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace testing_app
