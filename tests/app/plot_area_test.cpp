// SPDX-License-Identifier: GPL-3.0-or-later
// The lab panel's plot area in the main window: its controls with their captions at their
// places, the grid the lab panel's menu item draws, each plot mode button running its own
// mode (on a port that is not open every request goes unanswered at once, so a timed sweep
// keeps its samples as no values right away, draws no trace and says why), the plot kept
// over hiding and showing the panel,
// closing that cuts a repeat wait short, the signal generator's buttons and the context menu.
//
// The window runs at 120 dpi here, so a design pixel is a real pixel of the canvas and of a
// grab of the panel, and pixels are read at the plot's own coordinates.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "app/core_services.h"
#include "app/form_fixture.h"
#include "app/form_layout.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/fitting_label.h"
#include "app/ui/geometry.h"
#include "app/ui/plot_canvas.h"
#include "app/ui/svg_picture.h"
#include "lab/plot_geometry.h"

namespace testing_app {
namespace {

// Read by Qt when the application starts, after static initialisation.
[[maybe_unused]] const bool kAt120Dpi = qputenv("QT_FONT_DPI", "120");

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

class PlotAreaTest : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        createForm();
        QCoreApplication::processEvents();
        ASSERT_FALSE(form().state().link.portReady);
        ASSERT_DOUBLE_EQ(form().Panel1Canvas->pixelsPerDesignPixel(), 1.0);
    }

    // The lab panel as painted, one real pixel per design pixel.
    QImage panel() {
        form().Panel1->repaint();
        return form().Panel1->grab().toImage();
    }
    // Clicks a plot mode button; `stopAfterMillis` later, when positive, the editor's menu
    // item asks the run to stop, as a user would.
    void runPlot(QPushButton* button, int stopAfterMillis = 0) {
        QTimer stopper;
        stopper.setSingleShot(true);
        QObject::connect(&stopper, &QTimer::timeout, [this] { form().MenuItem1->trigger(); });
        if (stopAfterMillis > 0) stopper.start(stopAfterMillis);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void oneQuickSweepPerRun() {
        form().Edit21->setText("0");
        form().Edit10->setText("0");
    }

    app::CoreServices services;  // pending events run while a plot waits
};

struct Place {
    const char* name;
    const char* text;
    ui::DesignRect rect;
};

TEST_F(PlotAreaTest, ControlsShowTheirCaptionsAtTheirPlaces) {
    const double scale = ui::DesignScale(form());
    const std::vector<Place> inPanel = {
        {"Button66", "Plotter", {15, 380, 72, 32}},
        {"Button67", "Plotter2", {96, 380, 72, 32}},
        {"Button68", "XY", {176, 380, 72, 32}},
        {"Button69", "Bit 0...7", {256, 380, 71, 32}},
        {"Button70", "AD0", {400, 380, 71, 32}},
        {"Button71", "AD1", {480, 380, 70, 32}},
        {"Button72", "AD0/1", {560, 380, 70, 32}},
        {"Button73", "AD0/1/2", {640, 380, 72, 32}},
        {"Button74", "Port 0...7", {720, 380, 71, 32}},
        {"Edit21", "1", {336, 380, 32, 28}},
        {"Edit10", "0,2", {800, 380, 40, 28}},
    };
    for (const Place& place : inPanel) {
        auto* control = form().Panel1->findChild<QWidget*>(place.name);
        ASSERT_NE(control, nullptr) << place.name;
        EXPECT_EQ(control->parentWidget(), form().Panel1) << place.name;
        EXPECT_EQ(control->geometry(), ui::ScaledRect(place.rect, scale)) << place.name;
        const auto* button = qobject_cast<QPushButton*>(control);
        const QString text =
            button != nullptr ? button->text() : qobject_cast<QLineEdit*>(control)->text();
        EXPECT_EQ(text, place.text) << place.name;
    }
    // The unit labels grow with their text from their corner.
    EXPECT_EQ(form().Label13->text(), "s");
    EXPECT_EQ(form().Label13->pos(), ui::ScaledRect({376, 384, 6, 20}, scale).topLeft());
    EXPECT_EQ(form().Label14->text(), "s/div");
    EXPECT_EQ(form().Label14->pos(), ui::ScaledRect({848, 384, 32, 20}, scale).topLeft());
    EXPECT_EQ(form().Shape1->geometry(), ui::ScaledRect({10, 10, 882, 360}, scale));

    const std::vector<Place> inGroupBox = {
        {"Button92", "[Dat]", {432, 45, 68, 28}},
        {"Button83", "[Sin]", {512, 44, 66, 28}},
        {"Button84", "[Rect]", {592, 44, 66, 29}},
        {"Button85", "[Tri]", {672, 44, 64, 28}},
    };
    for (const Place& place : inGroupBox) {
        auto* button = form().GroupBox1->findChild<QPushButton*>(place.name);
        ASSERT_NE(button, nullptr) << place.name;
        EXPECT_EQ(button->text(), place.text) << place.name;
        const ui::DesignRect inClient{place.rect.left + app::layout::kGroupBox1ClientLeft,
                                      place.rect.top + app::layout::kGroupBox1ClientTop,
                                      place.rect.width, place.rect.height};
        EXPECT_EQ(button->geometry(), ui::ScaledRect(inClient, scale)) << place.name;
    }
}

// A text longer than the time field shows its start, as set and once the user has typed in
// it and left it; typing goes on where the user types.
TEST_F(PlotAreaTest, TheTimeFieldsShowTheStartOfALongText) {
    form().MenuItem2->trigger();
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    const auto startInView = [](QLineEdit& field) {
        field.grab();  // painted as the user sees it
        return field.cursorPosition() == 0 &&
               field.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() <
                   field.width() / 4;
    };
    for (QLineEdit* field : {form().Edit10, form().Edit21}) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_TRUE(startInView(*field)) << "the text at start";
        field->setText("0,2000000000001");
        EXPECT_TRUE(startInView(*field)) << "a text set";

        field->setFocus(Qt::MouseFocusReason);
        field->end(false);
        QTest::keyClicks(field, "23");
        EXPECT_EQ(field->text(), "0,200000000000123");
        EXPECT_EQ(field->cursorPosition(), 17) << "typing is left alone";
        QTest::keyClick(field, Qt::Key_Tab);
        ASSERT_FALSE(field->hasFocus());
        EXPECT_TRUE(startInView(*field)) << "left after typing";
    }
}

// The frame lies under the canvas, and the help view's pictures over both.
TEST_F(PlotAreaTest, TheCanvasLiesOverTheFrameAndUnderThePictures) {
    const QObjectList& children = form().Panel1->children();
    const auto shape = children.indexOf(form().Shape1);
    const auto canvas = children.indexOf(form().Panel1Canvas);
    ASSERT_GE(shape, 0);
    EXPECT_LT(shape, canvas);
    for (ui::SvgPicture* image : form().images()) {
        EXPECT_LT(canvas, children.indexOf(image));
    }
}

TEST_F(PlotAreaTest, TheLabPanelShowsTheFrameAndTheGrid) {
    form().MenuItem2->trigger();
    const QImage shown = panel();
    EXPECT_EQ(shown.pixelColor(10, 10), kBlack);
    EXPECT_EQ(shown.pixelColor(891, 369), kBlack);
    EXPECT_EQ(shown.pixelColor(50, 30), kWhite);
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(shown.pixelColor(12 + 88 * n, 30), kGreen) << n;
        EXPECT_EQ(shown.pixelColor(50, 11 + 36 * n), kGreen) << n;
    }
}

struct ModeCase {
    int button;
    const char* caption;
    bool streams;  // waits for the board's first bytes: stopped by the menu item
    bool stopsReadout;
    std::size_t samples;  // of a timed sweep
    QPoint at;            // where a trace of zeros would lie, in the colour of its last trace
    QColor color;
};

TEST_F(PlotAreaTest, EachButtonRunsItsMode) {
    oneQuickSweepPerRun();
    const std::vector<ModeCase> cases = {
        {66, "Plotter", true, true, 0, {}, {}},
        {67, "Plotter2", true, true, 0, {}, {}},
        {68, "XY", true, true, 0, {}, {}},
        {69, "Bit 0...7", true, true, 0, {}, {}},
        {70, "AD0", false, true, 500, {450, 368}, kBlack},
        {71, "AD1", false, true, 500, {450, 368}, kBlack},
        {72, "AD0/1", false, false, 500, {450, 368}, kRed},
        {73, "AD0/1/2", false, false, 500, {450, 368}, kGreen},
        {74, "Port 0...7", false, true, 501, {450, 117}, kBlack},  // bit 7 on its base line
    };
    for (const ModeCase& mode : cases) {
        form().MenuItem2->trigger();  // the port is not open: the readout stays off
        form().Timer2->start();
        runPlot(&button(mode.button), mode.streams ? 100 : 0);
        const lab::SampleRecord& record = form().state().lastCycle.record();
        EXPECT_EQ(record.mode, mode.caption);
        EXPECT_TRUE(form().state().stopRequested) << mode.caption;
        if (mode.streams) {
            EXPECT_TRUE(record.rows.empty()) << mode.caption;
            continue;
        }
        EXPECT_EQ(record.rows.size(), mode.samples) << mode.caption;
        EXPECT_EQ(form().Timer2->isActive(), !mode.stopsReadout) << mode.caption;
        // No answer is no 0: every sample is a gap, and the plot says why it is empty.
        for (const lab::SampleRow& row : record.rows)
            ASSERT_TRUE(row.unanswered.any()) << mode.caption << " row " << row.index;
        EXPECT_NE(form().Panel1Canvas->image().pixelColor(mode.at), mode.color) << mode.caption;
        EXPECT_EQ(form().Panel1Canvas->image().pixelColor(mode.at), kWhite) << mode.caption;
        auto* silent = form().Panel1->findChild<QLabel*>("PlotSilentHint");
        ASSERT_NE(silent, nullptr);
        EXPECT_TRUE(silent->isVisible()) << mode.caption;
        EXPECT_EQ(silent->text(), "No answer from the board: nothing to draw");
    }
}

// On the virtual board, whose AD0 answers every request.
TEST_F(PlotAreaTest, ThePlotOutlivesHidingAndShowingThePanel) {
    oneQuickSweepPerRun();
    form().ComboBox2->setEditText("SIM:");
    ASSERT_TRUE(form().state().link.portReady);
    form().MenuItem2->trigger();
    runPlot(form().Button70);
    const std::vector<lab::SampleRow> rows = form().state().lastCycle.record().rows;
    ASSERT_EQ(rows.size(), 500u);
    form().Panel1->hide();
    QCoreApplication::processEvents();
    form().Panel1->show();
    const QImage shown = panel();
    for (const std::size_t index : {0u, 1u, 250u, 499u}) {
        ASSERT_TRUE(rows[index].answered(0)) << index;
        const QPoint drawn(lab::SweepX(static_cast<int>(index), lab::kTimedStep, lab::kGridLeft),
                           lab::ValueY(rows[index].traces[0]));
        EXPECT_EQ(shown.pixelColor(drawn), kBlack) << index;  // the trace, from x = 12 to 890
    }
    EXPECT_EQ(shown.pixelColor(10, 10), kBlack);  // the frame's corners
    EXPECT_EQ(shown.pixelColor(891, 369), kBlack);
    EXPECT_FALSE(form().Panel1->findChild<QLabel*>("PlotSilentHint")->isVisible());
}

// A menu item waits the repeat wait out; closing the window does not.
TEST_F(PlotAreaTest, ClosingTheWindowEndsARepeatWaitAtOnce) {
    form().Edit21->setText("30");
    form().Edit10->setText("0");
    form().MenuItem2->trigger();
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [this, &closer] {
        if (form().state().lastCycle.record().rows.size() < 500) return;
        closer.stop();
        form().close();
    });
    closer.start(10);
    QElapsedTimer elapsed;
    elapsed.start();
    runPlot(form().Button70);
    EXPECT_LT(elapsed.elapsed(), 15000);
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(form().state().lastCycle.record().rows.size(), 500u);
}

TEST_F(PlotAreaTest, EveryWaveformButtonSwitchesTheReadoutOff) {
    for (int number : {83, 84, 85, 92}) {
        form().Timer2->start();
        click(number);
        EXPECT_FALSE(form().Timer2->isActive()) << number;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlotAreaTest, ARightClickOnThePlotOffersToOpenAndSaveAndToChangeWhatShows) {
    form().MenuItem2->trigger();
    // What a right click sends the widget under the mouse.
    const QPoint at(400, 200);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at,
                                 form().Panel1Canvas->mapToGlobal(at));
    QApplication::sendEvent(form().Panel1Canvas, &rightClick);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    std::vector<QString> entries;
    for (QAction* action : menu->actions())
        if (action->isVisible()) entries.push_back(action->text());
    menu->close();
    // "Next sweep" and "Previous sweep" show only with an opened recording of several sweeps.
    EXPECT_EQ(entries,
              (std::vector<QString>{
                  "Open samples...", "Save picture...", "Save samples...", "Record to file...", "",
                  "Measurements", "Scale", "Volts", "XY view: AD0 against AD1", "Zoom in on values",
                  "Zoom out on values", "Reset zoom", "Trigger", "Clear cursors"}));
}

}  // namespace
}  // namespace testing_app
