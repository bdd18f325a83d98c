// SPDX-License-Identifier: GPL-3.0-or-later
// Stopping a plot in the main window, against a board at the far end of a pseudo-terminal
// that answers every request at once: a menu item ends the run within half a second
// whatever the time fields hold, with no request after it; the sample in hand leaves no
// mark on the grid the Kestrum menu item draws afresh; and a plot that waits leaves the
// processor free.
//
// The window runs at 120 dpi, so the canvas holds one real pixel per design pixel.

#include <time.h>

#include <QAction>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/core_services.h"
#include "app/form_fixture.h"
#include "app/ui/plot_canvas.h"
#include "lab/answering_board.h"
#include "lab/raster.h"

namespace testing_app {
namespace {

// Read by Qt when the application starts, after static initialisation.
[[maybe_unused]] const bool kAt120Dpi = qputenv("QT_FONT_DPI", "120");

// Longer than any run here may take: then the test closes the window's waits itself, so a
// run that a stop request does not end fails the test instead of hanging it.
constexpr int kRescueMillis = 4000;

double ThreadCpuSeconds() {
    timespec spent{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
}

class PlotStopTest : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        board.answer('A', "1\r");
        board.answer('B', "2\r");
        board.answer('C', "3\r");
        board.answer('D', "4\r");
        board.answer('E', "123\r");
        board.answer('F', "45\r");
        board.answer('G', "6\r");
        board.answer('H', "170\r");
        writeSettings(board.settings().substr(0, board.settings().rfind(':') + 1) + "\r\nNano\r\n");
        createForm();
        ASSERT_TRUE(form().state().link.portReady);
        ASSERT_DOUBLE_EQ(form().Panel1Canvas->pixelsPerDesignPixel(), 1.0);
        form().MenuItem2->trigger();  // the lab panel
        form().Timer2->stop();        // no readout between the plot's requests
    }

    // Clicks `button`; once `ready` holds (checked every 10 ms), waits `settleMillis` and
    // chooses `menuItem`. Returns when the run has ended.
    void runAndStop(QPushButton* button, const std::function<bool()>& ready, QAction* menuItem,
                    int settleMillis = 100) {
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (!ready()) return;
            watcher.stop();
            QTimer::singleShot(settleMillis, [&] {
                sentAtStop = board.received().size();
                stopClock.start();
                menuItem->trigger();
            });
        });
        watcher.start(10);
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout,
                         [this] { form().state().windowClosing = true; });
        rescue.start(kRescueMillis);
        QTest::mouseClick(button, Qt::LeftButton);
        endedAfterStop = stopClock.isValid() ? stopClock.elapsed() : -1;
        form().state().windowClosing = false;
    }
    std::size_t rows() { return form().state().lastCycle.record().rows.size(); }

    lab_test::AnsweringBoard board;
    app::CoreServices services;  // pending events run while a plot waits
    std::size_t sentAtStop = 0;
    QElapsedTimer stopClock;
    qint64 endedAfterStop = -1;
};

TEST_F(PlotStopTest, AMenuItemEndsTheRunAtOnceWhateverTheTimeFieldsHold) {
    struct Case {
        const char* repeat;  // Edit21
        const char* perDiv;  // Edit10
        std::size_t stopAfterRows;
    };
    // "1e308" is no finite number of milliseconds; "99999" s/div is 2000 s a sample, and
    // 99999 s of repeat 27.8 hours. With "0" s/div a sweep is over at once and the stop
    // comes in the repeat wait.
    const std::vector<Case> cases = {
        {"1e308", "0", 500}, {"99999", "0", 500}, {"0", "1e308", 1}, {"0", "99999", 1}};
    for (const Case& c : cases) {
        for (QPushButton* button : {form().Button70, form().Button73, form().Button74}) {
            SCOPED_TRACE(button->text().toStdString() + " repeat \"" + c.repeat + "\" s/div \"" +
                         c.perDiv + "\"");
            form().Edit21->setText(c.repeat);
            form().Edit10->setText(c.perDiv);
            runAndStop(
                button, [&] { return rows() >= c.stopAfterRows; }, form().MenuItem1);
            EXPECT_GE(endedAfterStop, 0);
            EXPECT_LT(endedAfterStop, 500);
            QTest::qWait(100);
            EXPECT_EQ(board.received().size(), sentAtStop) << "a request after the menu item";
        }
    }
}

TEST_F(PlotStopTest, TheSampleInHandLeavesNoMarkOnTheGridDrawnAfresh) {
    form().Raster();
    const QImage freshGrid = form().Panel1Canvas->image();
    form().Edit21->setText("1");
    for (QPushButton* button : {form().Button70, form().Button73, form().Button74}) {
        SCOPED_TRACE(button->text().toStdString());
        for (const char* perDiv : {"1", "0,2"}) {  // 20 ms and 4 ms a sample
            SCOPED_TRACE(perDiv);
            form().Edit10->setText(perDiv);
            // The Kestrum menu item mid-sweep: it draws the grid afresh.
            runAndStop(
                button, [&] { return rows() >= 20; }, form().MenuItem2, 0);
            form().Timer2->stop();
            EXPECT_GE(endedAfterStop, 0);
            EXPECT_LT(endedAfterStop, 500);
            EXPECT_TRUE(form().Panel1Canvas->image() == freshGrid)
                << "a mark drawn over the new grid";
        }
    }
}

TEST_F(PlotStopTest, APlotThatWaitsLeavesTheProcessorFree) {
    struct Case {
        QPushButton* button;
        const char* perDiv;
        double mostShare;  // of a core, with room for a sanitizer build
    };
    // "AD0" takes a sample every 4 ms; "Plotter" waits for a board that prints nothing.
    const std::vector<Case> cases = {{form().Button70, "0,2", 0.4}, {form().Button66, "0,2", 0.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->text().toStdString());
        form().Edit21->setText("0");
        form().Edit10->setText(c.perDiv);
        QTimer::singleShot(1500, [this] { form().MenuItem1->trigger(); });
        const double cpuBefore = ThreadCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QTest::mouseClick(c.button, Qt::LeftButton);
        const double share =
            (ThreadCpuSeconds() - cpuBefore) / (static_cast<double>(wall.elapsed()) / 1000.0);
        EXPECT_GT(wall.elapsed(), 1000);
        EXPECT_LT(share, c.mostShare);
    }
}

}  // namespace
}  // namespace testing_app
