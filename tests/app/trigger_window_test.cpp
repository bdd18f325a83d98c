// SPDX-License-Identifier: GPL-3.0-or-later
// The trigger in the main window, against a board at the far end of a pseudo-terminal whose
// AD0 answers a known sine, one step a request: the "Trigger" entry of the plot's menu
// (off at start) shows the bar and the level marker over the plot; the marker follows the
// level and a drag or a key moves the level; a triggered "AD0" sweep crosses the level on
// its edge at the trigger point, on the canvas as in the kept samples; a sweep that waits
// says so over the plot, and Esc ends the wait at once with no request after it.
//
// The window runs at 120 dpi, so the canvas holds one real pixel per design pixel.

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <numbers>
#include <string>

#include "app/core_services.h"
#include "app/form_fixture.h"
#include "app/ui/geometry.h"
#include "app/ui/hint_label.h"
#include "app/ui/plot_canvas.h"
#include "app/ui/plot_export_menu.h"
#include "app/ui/trigger_controls.h"
#include "lab/answering_board.h"
#include "lab/plot_geometry.h"
#include "lab/trigger.h"

namespace testing_app {
namespace {

// Read by Qt when the application starts, after static initialisation.
[[maybe_unused]] const bool kAt120Dpi = qputenv("QT_FONT_DPI", "120");

// Longer than any run here may take: then the test closes the window's waits itself, so a
// run that does not end fails the test instead of hanging it.
constexpr int kRescueMillis = 8000;

// AD0's n-th answer: a sine of 100 steps around 127, from 7 to 247.
int Sine(std::size_t n) {
    return static_cast<int>(
        std::lround(127 + 120 * std::sin(2 * std::numbers::pi * static_cast<double>(n) / 100)));
}

class TriggerWindowTest : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        board.answerEach('E', [](std::size_t n) { return std::to_string(Sine(n)) + "\r"; });
        writeSettings(board.settings().substr(0, board.settings().rfind(':') + 1) + "\r\nNano\r\n");
        createForm();
        ASSERT_TRUE(form().state().link.portReady);
        ASSERT_DOUBLE_EQ(form().Panel1Canvas->pixelsPerDesignPixel(), 1.0);
        form().MenuItem2->trigger();  // the lab panel
        form().Timer2->stop();        // no readout between the plot's requests
        form().Edit21->setText("0");
    }

    ui::TriggerControls& trigger() { return form().triggerControls(); }
    // Design pixels as the widgets' logical pixels (the canvas holds one real pixel per
    // design pixel; its widgets may lie on a scaled screen).
    int px(int design) { return ui::ScaledPixels(design, form().Panel1Canvas->scale()); }

    QAction* menuEntry() {
        for (QAction* action : form().plotMenu().menu().actions())
            if (action->objectName() == "TriggerMenuEntry") return action;
        return nullptr;
    }

    // Clicks "AD0" and returns when its run has ended; `whileRunning` is checked every 10 ms.
    void runAd0(const std::function<void()>& whileRunning = {}) {
        QTimer watcher;
        if (whileRunning) QObject::connect(&watcher, &QTimer::timeout, whileRunning);
        watcher.start(10);
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [this] {
            rescued = true;
            form().state().windowClosing = true;
        });
        rescue.start(kRescueMillis);
        QTest::mouseClick(form().Button70, Qt::LeftButton);
        form().state().windowClosing = false;
    }

    const lab::SampleRecord& kept() { return form().state().lastCycle.record(); }

    lab_test::AnsweringBoard board;
    app::CoreServices services;  // pending events run while a plot waits
    bool rescued = false;
};

TEST_F(TriggerWindowTest, IsOffAtStartAndTheMenuEntryShowsTheBarAndTheMarkerOverThePlot) {
    QAction* entry = menuEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isCheckable());
    EXPECT_FALSE(entry->isChecked());
    EXPECT_FALSE(trigger().bar().isVisible());
    EXPECT_FALSE(trigger().marker().isVisible());
    EXPECT_FALSE(trigger().settings().on());

    entry->trigger();
    EXPECT_TRUE(trigger().bar().isVisible());
    EXPECT_TRUE(trigger().marker().isVisible());
    EXPECT_EQ(trigger().settings().mode, lab::TriggerMode::Normal);
    // The bar lies inside the frame's bottom left corner, the marker at its right edge with
    // its tip at the level's height.
    const QRect bar = trigger().bar().geometry();
    EXPECT_GT(bar.left(), px(lab::kFrameLeft));
    EXPECT_LT(bar.bottom(), px(lab::kFrameBottom));
    EXPECT_LT(bar.right(), px(lab::kFrameRight));
    const QRect marker = trigger().marker().geometry();
    EXPECT_LE(marker.right(), px(lab::kFrameRight - 1));
    EXPECT_GT(marker.left(), px(lab::kFrameRight - 20));
    EXPECT_NEAR(marker.center().y(), px(lab::ValueY(128)), 1);

    entry->trigger();
    EXPECT_FALSE(trigger().bar().isVisible());
    EXPECT_FALSE(trigger().settings().on());
}

TEST_F(TriggerWindowTest, TheMarkerFollowsTheLevelAndADragOrAKeyMovesIt) {
    menuEntry()->trigger();
    trigger().levelBox().setValue(60);
    EXPECT_NEAR(trigger().marker().geometry().center().y(), px(lab::ValueY(60)), 1);

    ui::TriggerLevelMarker& marker = trigger().marker();
    const QPoint grip = marker.rect().center();
    QTest::mousePress(&marker, Qt::LeftButton, Qt::NoModifier, grip);
    // To the height of level 200, in the marker's own coordinates.
    const QPoint to(grip.x(), px(lab::ValueY(200)) - marker.y());
    QMouseEvent move(QEvent::MouseMove, QPointF(to), marker.mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&marker, &move);
    QTest::mouseRelease(&marker, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(trigger().levelBox().value(), 200);
    EXPECT_EQ(trigger().settings().level, 200);
    EXPECT_NEAR(marker.geometry().center().y(), px(lab::ValueY(200)), 1);

    QTest::keyClick(&marker, Qt::Key_Up);
    EXPECT_EQ(trigger().levelBox().value(), 201);
    QTest::keyClick(&marker, Qt::Key_PageDown);
    EXPECT_EQ(trigger().levelBox().value(), 191);
}

TEST_F(TriggerWindowTest, ATriggeredSweepCrossesTheLevelAtTheTriggerPointOnTheCanvas) {
    struct Case {
        int edgeIndex;  // of the edge box: rising, falling
        int level;
        int percent;
    };
    form().Edit10->setText("0,05");  // 1 ms a sample
    menuEntry()->trigger();
    for (const Case c : {Case{0, 128, 10}, Case{1, 200, 50}, Case{0, 40, 0}}) {
        SCOPED_TRACE("edge " + std::to_string(c.edgeIndex) + " level " + std::to_string(c.level));
        trigger().edgeBox().setCurrentIndex(c.edgeIndex);
        trigger().levelBox().setValue(c.level);
        trigger().positionBox().setValue(c.percent);
        runAd0();
        ASSERT_FALSE(rescued);
        const auto& rows = kept().rows;
        ASSERT_EQ(rows.size(), 500u);
        const auto at = static_cast<std::size_t>(lab::PretriggerSamples(500, c.percent));
        const int value = rows[at].traces[0];
        if (c.edgeIndex == 0) {
            EXPECT_GE(value, c.level);
            if (at > 0) {
                EXPECT_LT(rows[at - 1].traces[0], c.level);
            }
        } else {
            EXPECT_LE(value, c.level);
            EXPECT_GT(rows[at - 1].traces[0], c.level);
        }
        // The trace passes through the trigger sample's pixel.
        const QImage canvas = form().Panel1Canvas->image();
        const int x = lab::SweepX(static_cast<int>(at), lab::kTimedStep, 12);
        EXPECT_EQ(canvas.pixelColor(x, lab::ValueY(value)), QColor(0, 0, 0)) << x;
    }
}

TEST_F(TriggerWindowTest, AWaitingSweepSaysSoAndEscEndsTheWaitAtOnce) {
    form().Edit10->setText("0,01");  // 0.2 ms a sample: a sweep's time is soon over
    form().Edit21->setText("99999");
    menuEntry()->trigger();
    trigger().levelBox().setValue(255);  // the sine never rises through it
    QElapsedTimer sinceEsc;
    std::size_t sentAtEsc = 0;
    bool hintShown = false;
    runAd0([&] {
        if (sinceEsc.isValid() || !trigger().waitingHint().isVisible()) return;
        hintShown = true;
        sentAtEsc = board.received().size();
        sinceEsc.start();
        QTest::keyClick(&form(), Qt::Key_Escape);
    });
    const qint64 ended = sinceEsc.isValid() ? sinceEsc.elapsed() : -1;
    EXPECT_FALSE(rescued);
    EXPECT_TRUE(hintShown);
    EXPECT_GE(ended, 0);
    EXPECT_LT(ended, 1000);
    EXPECT_FALSE(trigger().waitingHint().isVisible());
    QTest::qWait(100);
    // At most the request in hand when Esc came went out after it.
    EXPECT_LE(board.received().size(), sentAtEsc + 1);
    EXPECT_TRUE(kept().rows.empty());
}

}  // namespace
}  // namespace testing_app
