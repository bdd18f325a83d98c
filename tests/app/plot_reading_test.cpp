// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the plot in the main window: the measurement strip switched in the right-click
// menu and kept in the user's own view settings (Kestrum.ini keeps its two lines), "Open
// samples..." refusing a file that is no samples file with the plot left as it was, Esc
// removing the cursors, and "Save picture..." saving what the user sees.
//
// The window runs at 120 dpi, so a design pixel is a real pixel of the canvas.

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

    // A sweep of "AD0" on a port that is not open: 500 samples without an answer, at once.
    void sweep() { QTest::mouseClick(form().Button70, Qt::LeftButton); }
    // An "AD0" sweep that the board answered, 4 ms a sample, opened as its samples file;
    // the rows from `gapFrom` to before `gapTo` got no answer.
    std::string answeredSweep(int value, int gapFrom = 0, int gapTo = 0) {
        std::string csv = "Time (ms),Index,AD0\r\n";
        for (int i = 0; i < 500; ++i) {
            csv += std::to_string(i * 4) + ".000," + std::to_string(i) + ",";
            if (i < gapFrom || i >= gapTo) csv += std::to_string(value);
            csv += "\r\n";
        }
        std::ofstream(path("answered.csv"), std::ios::binary) << csv;
        open(path("answered.csv"));
        EXPECT_TRUE(errors.empty()) << errors.front();
        return csv;
    }
    void open(const std::string& path) {
        dialogs.answers.push_back({true, path, 1});
        plotMenuEntry("Open samples...").trigger();
    }
    std::string path(const std::string& name) const { return directory() + "/" + name; }
    // The pointer rests on the plot at `at`.
    void hover(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at),
                         form().Panel1Canvas->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(form().Panel1Canvas, &move);
    }

    ScriptedDialog dialogs;
};

TEST_F(PlotReadingTest, TheStripsChoiceIsKeptInTheUsersViewSettingsNotInKestrumIni) {
    ASSERT_FALSE(form().plotViewer().measurementsShown());  // off until chosen
    plotMenuEntry("Measurements").trigger();
    EXPECT_TRUE(form().plotViewer().measurementsShown());
    const std::string viewSettings = directory() + "/view-config/kestrum/view.ini";
    EXPECT_EQ(FileText(viewSettings), "measurements=1\n");

    form().close();
    EXPECT_EQ(FileText(path("Kestrum.ini")), "/dev/kestrum-no-such-port:\r\nNano\r\n");
    createForm();
    EXPECT_TRUE(form().plotViewer().measurementsShown());
    form().plotMenu().setDialogRunner(&dialogs);
    EXPECT_TRUE(plotMenuEntry("Measurements").isChecked());
    plotMenuEntry("Measurements").trigger();
    EXPECT_EQ(FileText(viewSettings), "measurements=0\n");
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlotReadingTest, ThePulseAndEdgeFiguresShowUnderTheStripAndTheirChoiceIsKept) {
    // A trapezoid of 100 samples, 4 ms a sample: up from 20 to 220 over 20 samples, 30 at
    // the top, down over 10. Its edges take 80 % of its ramps: 64 ms up, 32 ms down.
    std::string csv = "Time (ms),Index,AD0\r\n";
    for (int i = 0; i < 500; ++i) {
        const int p = i % 100;
        const int value = p < 20 ? 20 + 10 * p : p < 50 ? 220 : p < 60 ? 220 - 20 * (p - 50) : 20;
        csv += std::to_string(i * 4) + ".000," + std::to_string(i) + "," + std::to_string(value) +
               "\r\n";
    }
    std::ofstream(path("trapezoid.csv"), std::ios::binary) << csv;
    open(path("trapezoid.csv"));
    ASSERT_TRUE(errors.empty());
    QAction& pulses = plotMenuEntry("Pulse and edge figures");
    EXPECT_FALSE(pulses.isVisible());  // only with the strip
    plotMenuEntry("Measurements").trigger();
    EXPECT_TRUE(pulses.isVisible());
    EXPECT_FALSE(pulses.isChecked());
    ASSERT_EQ(form().plotViewer().overlay().stripLines().size(), 1U);
    pulses.trigger();
    const std::vector<ui::ReadoutLine>& strip = form().plotViewer().overlay().stripLines();
    ASSERT_EQ(strip.size(), 2U);
    EXPECT_TRUE(strip[1].text.startsWith("AD0  rms 14")) << strip[1].text.toStdString();
    EXPECT_TRUE(strip[1].text.contains("rise 64.0 ms  fall 32.0 ms"))
        << strip[1].text.toStdString();
    const std::string viewSettings = directory() + "/view-config/kestrum/view.ini";
    EXPECT_EQ(FileText(viewSettings), "measurements=1\npulse_measurements=1\n");

    form().close();
    createForm();
    form().plotMenu().setDialogRunner(&dialogs);
    EXPECT_TRUE(form().plotViewer().pulseMeasurementsShown());
    EXPECT_TRUE(plotMenuEntry("Pulse and edge figures").isChecked());
    plotMenuEntry("Pulse and edge figures").trigger();
    EXPECT_EQ(FileText(viewSettings), "measurements=1\n");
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

// As a crash leaves a recording: its last row cut in the middle. It opens with the rows
// before it, and the note saying the last row was left out comes as the plot opens; each
// sweep is read from the file when it is shown.
TEST_F(PlotReadingTest, ARecordingWhoseLastRowWasCutOpensWithANote) {
    std::string text = "Clock time,Elapsed (ms),Mode,Index,AD0\r\n";
    for (int sweep = 0; sweep < 3; ++sweep) {
        for (int i = 0; i < 4; ++i) {
            text += "2026-12-15T07:04:05.123+01:00," + std::to_string(sweep * 100 + i * 2) +
                    ".000,AD0," + std::to_string(i) + "," + std::to_string(sweep * 10 + i) + "\r\n";
        }
    }
    text += "2026-12-15T07:04:05.123+01:00,208.000,AD0,4,2";  // "25" and its line end lost
    std::ofstream(path("cut.csv"), std::ios::binary) << text;
    open(path("cut.csv"));
    ASSERT_EQ(errors, (std::vector<std::string>{"\"" + path("cut.csv") +
                                                "\", line 14: the last row is cut short and "
                                                "was left out"}));
    EXPECT_TRUE(form().plotViewer().viewCanvas().isVisible());
    auto* number = form().findChild<QLabel*>("SweepNumberHint");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), "Sweep 1 of 3 (PgUp, PgDn)");
    plotMenuEntry("Next sweep").trigger();
    plotMenuEntry("Next sweep").trigger();
    EXPECT_EQ(number->text(), "Sweep 3 of 3 (PgUp, PgDn)");
    const std::vector<lab::SampleRow>& rows = form().state().lastCycle.record().rows;
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows.back().traces[0], 23);
    EXPECT_EQ(errors.size(), 1U);
}

TEST_F(PlotReadingTest, ANamedPipeIsRefusedAtOnceAndThePlotStaysAsItWas) {
    const std::string pipe = path("pipe.csv");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);  // that nobody ever writes
    const auto start = std::chrono::steady_clock::now();
    open(pipe);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(errors, (std::vector<std::string>{"\"" + pipe + "\" is a named pipe, not a file"}));
    EXPECT_FALSE(form().plotViewer().viewCanvas().isVisible());
}

// Saving samples or the picture into a named pipe is refused with the reason, and the pipe
// stays: nothing waits for a reader, nothing replaces it.
TEST_F(PlotReadingTest, SavingIntoANamedPipeIsRefusedAndThePipeStays) {
    sweep();
    const std::string pipe = path("pipe.csv");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const char* entryText : {"Save samples...", "Save picture..."}) {
        dialogs.answers.push_back({true, pipe, 1});
        plotMenuEntry(entryText).trigger();
        EXPECT_EQ(errors,
                  (std::vector<std::string>{"\"" + pipe + "\" is a named pipe, not a file"}))
            << entryText;
        errors.clear();
        struct stat info {};
        ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << entryText;
    }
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
    plotMenuEntry("Save samples...").trigger();
    EXPECT_EQ(FileText(path("again.csv")), csv);

    sweep();  // a sweep takes the plot back
    EXPECT_FALSE(form().plotViewer().viewCanvas().isVisible());
    EXPECT_EQ(form().state().lastCycle.record().mode, "AD0");
}

TEST_F(PlotReadingTest, EscRemovesTheCursorsAndHomeReturnsTheView) {
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    answeredSweep(100);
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
    plotMenuEntry("Measurements").trigger();
    answeredSweep(100);
    QTest::mouseClick(form().Panel1Canvas, Qt::LeftButton, {}, {400, 200});
    dialogs.answers.push_back({true, path("seen.png"), 1});
    plotMenuEntry("Save picture...").trigger();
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

// A sweep whose samples 200 to 299 got no answer: the trace stops at sample 199 and goes on
// at sample 300, the pointer and a click over the gap take its nearer edge, the strip counts
// the gap, and "Save samples..." writes the empty fields again.
TEST_F(PlotReadingTest, ASweepWithAGapIsDrawnMeasuredAndSavedAroundIt) {
    plotMenuEntry("Measurements").trigger();
    const std::string csv = answeredSweep(100, 200, 300);
    const QImage drawn = form().plotViewer().viewCanvas().image();
    const auto x = [](int index) { return lab::SweepX(index, lab::kTimedStep, 12); };
    EXPECT_EQ(drawn.pixelColor(x(150), 228), QColor(0, 0, 0));
    EXPECT_EQ(drawn.pixelColor(x(199), 228), QColor(0, 0, 0));
    EXPECT_EQ(drawn.pixelColor(x(201), 228), QColor(255, 255, 255));
    EXPECT_EQ(drawn.pixelColor(x(240), 228), QColor(255, 255, 255));
    EXPECT_EQ(drawn.pixelColor(x(299), 228), QColor(255, 255, 255));
    EXPECT_EQ(drawn.pixelColor(x(301), 228), QColor(0, 0, 0));
    EXPECT_FALSE(form().Panel1->findChild<QWidget*>("PlotSilentHint")->isVisible());

    const std::vector<ui::ReadoutLine>& strip = form().plotViewer().overlay().stripLines();
    ASSERT_EQ(strip.size(), 2u);
    EXPECT_TRUE(strip[0].text.startsWith("AD0  min 100  max 100")) << strip[0].text.toStdString();
    EXPECT_EQ(strip[1].text, "100 of 500 samples got no answer");

    // The pointer in the canvas's own pixels, design pixels times its scale.
    const double scale = form().Panel1Canvas->scale();
    const auto at = [&](int index) {
        return QPoint(static_cast<int>(x(index) * scale), static_cast<int>(200 * scale));
    };
    hover(at(210));
    const std::vector<ui::ReadoutLine>& hover = form().plotViewer().overlay().hoverLines();
    ASSERT_EQ(hover.size(), 2u);
    EXPECT_TRUE(hover[0].text.startsWith("796")) << hover[0].text.toStdString();  // 199 * 4 ms
    EXPECT_EQ(hover[1].text, "AD0 100");
    QTest::mouseClick(form().Panel1Canvas, Qt::LeftButton, {}, at(290));
    EXPECT_EQ(form().plotViewer().cursors().first(), 300);

    dialogs.answers.push_back({true, path("again.csv"), 1});
    plotMenuEntry("Save samples...").trigger();
    EXPECT_EQ(FileText(path("again.csv")), csv);
    EXPECT_TRUE(errors.empty());
}

// A sweep on a port that is not open gets no answer at all: no trace at value 0, a word over
// the plot, a strip that names the missing answers, no sample under the pointer or a cursor,
// and a samples file with every value field empty.
TEST_F(PlotReadingTest, ASweepWithoutAnswersDrawsNothingAndSaysWhy) {
    plotMenuEntry("Measurements").trigger();
    sweep();
    const QImage canvas = form().Panel1Canvas->image();
    for (const int x : {12, 60, 420, 890})
        EXPECT_EQ(canvas.pixelColor(x, 368), QColor(255, 255, 255)) << x;  // where 0 would lie
    auto* silent = form().Panel1->findChild<QLabel*>("PlotSilentHint");
    ASSERT_NE(silent, nullptr);
    EXPECT_TRUE(silent->isVisible());
    EXPECT_EQ(silent->text(), "No answer from the board: nothing to draw");

    const std::vector<ui::ReadoutLine>& strip = form().plotViewer().overlay().stripLines();
    ASSERT_EQ(strip.size(), 2u);
    EXPECT_EQ(strip[0].text, "AD0  no answer");
    EXPECT_EQ(strip[1].text, "500 of 500 samples got no answer");

    hover({450, 200});
    EXPECT_FALSE(form().plotViewer().overlay().showsHover());
    QTest::mouseClick(form().Panel1Canvas, Qt::LeftButton, {}, {450, 200});
    EXPECT_FALSE(form().plotViewer().cursors().any());

    dialogs.answers.push_back({true, path("silent.csv"), 1});
    plotMenuEntry("Save samples...").trigger();
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> split;
        std::istringstream text(FileText(path("silent.csv")));
        for (std::string line; std::getline(text, line);)
            split.push_back(line);
        return split;
    }();
    ASSERT_EQ(lines.size(), 501u);
    for (std::size_t i = 1; i < lines.size(); ++i)
        ASSERT_TRUE(lines[i].ends_with("," + std::to_string(i - 1) + ",\r")) << lines[i];

    // A fresh grid takes the word away with the sweep.
    form().MenuItem2->trigger();
    EXPECT_FALSE(silent->isVisible());
}

}  // namespace
}  // namespace testing_app
