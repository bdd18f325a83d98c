// SPDX-License-Identifier: GPL-3.0-or-later
// What lies over the plot never hides what lies over the plot: in the real window, with its
// own texts and fonts, every combination of the measurement strip, the cursors' readout,
// the number of the sweep shown from a recording, the recording's mark with a write error,
// the hint of a plot waiting for numbers and the value under the pointer (at points all
// over the frame) is laid out with no box over another, all inside the frame; in the bit
// modes the bits' names and figures stay clear too. The plot's tooltip never covers the
// value under the pointer.
//
// CTest runs this program at 96, 120, 192 and 240 dpi (design scales 0.8, 1, 1.6 and 2),
// each in English and in German.

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/form_fixture.h"
#include "app/scripted_file_dialog.h"
#include "app/ui/bit_trace_names.h"
#include "app/ui/geometry.h"
#include "app/ui/plot_canvas.h"
#include "app/ui/plot_export_menu.h"
#include "app/ui/plot_viewer.h"
#include "app/ui/widget_text.h"
#include "lab/answering_board.h"
#include "lab/plot_geometry.h"

namespace testing_app {
namespace {

struct Shown {
    std::string what;
    QRect rect;  // in the lab panel's pixels
};

// The port name of a settings text ("/dev/pts/7:" of "/dev/pts/7:1000000,N,8,1").
std::string PortNameOf(const std::string& settings) {
    return settings.substr(0, settings.rfind(':') + 1);
}

std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

class PlotOverlaysTest : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        // A board that answers every request of the readout and of "AD0" at once.
        for (const char letter : std::string("ABCDEFGH"))
            board.answer(letter, "100\r");
        writeSettings(PortNameOf(board.settings()) + "\r\nNano\r\n");
        createForm();
        form().plotMenu().setDialogRunner(&dialogs);
        form().MenuItem2->trigger();  // the lab panel
        form().Edit21->setText("0");  // one sweep a click
        form().Edit10->setText("0");
        scale = ui::DesignScale(form());
    }

    // A sweep of "AD0" on a board that answers at once: 500 samples without a pause.
    void sweep() { QTest::mouseClick(form().Button70, Qt::LeftButton); }
    std::string path(const std::string& name) const { return directory() + "/" + name; }
    QLabel& label(const char* name) { return *form().Panel1->findChild<QLabel*>(name); }
    ui::PlotViewer& viewer() { return form().plotViewer(); }
    QPoint real(QPoint design) const {
        return {ui::ScaledPixels(design.x(), scale), ui::ScaledPixels(design.y(), scale)};
    }
    // Mouse events are sent straight to the plot: no timer runs meanwhile, so the
    // recording's mark shows what the test left shown.
    void send(QEvent::Type type, QPoint design, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, real(design),
                          form().Panel1Canvas->mapToGlobal(QPointF(real(design))), button, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(form().Panel1Canvas, &event);
    }
    void clickAt(QPoint design) {
        send(QEvent::MouseButtonPress, design, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, design, Qt::LeftButton, Qt::NoButton);
    }
    void pointAt(QPoint design) { send(QEvent::MouseMove, design, Qt::NoButton, Qt::NoButton); }
    void pointerLeaves() {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(form().Panel1Canvas, &leave);
    }
    void setCursors(bool shown) {
        viewer().clearCursors();
        if (!shown) return;
        clickAt({lab::SweepX(100, lab::kTimedStep, lab::kGridLeft), 200});
        clickAt({lab::SweepX(164, lab::kTimedStep, lab::kGridLeft), 200});
    }

    // A recording of three sweeps, a second recording that cannot write its file and a third
    // that runs: the mark then shows the write error and the running recording's rows, as
    // long as the test runs.
    void recordAndFail() {
        dialogs.answers.push_back({true, path("three.csv"), 1});
        form().RecordPlotClick();
        for (int i = 0; i < 3; ++i)
            sweep();
        form().RecordPlotClick();  // stops it
        dialogs.answers.push_back({true, path("no-such-folder/rec.csv"), 1});
        form().RecordPlotClick();
        sweep();
        dialogs.answers.push_back({true, path("readout.csv"), 1});
        form().RecordReadoutClick();
        QLabel& mark = label("RecordingIndicator");
        ASSERT_TRUE(QTest::qWaitFor([&] { return mark.text().count("<br>") == 1; }, 5000))
            << mark.text().toStdString();
        ASSERT_TRUE(mark.text().contains("no-such-folder")) << mark.text().toStdString();
    }

    std::vector<Shown> shownBoxes() {
        std::vector<Shown> shown;
        ui::PlotOverlay& overlay = viewer().overlay();
        const QPoint at = overlay.pos();
        if (overlay.showsStrip() && !overlay.stripRect().isEmpty())
            shown.push_back({"strip", overlay.stripRect().translated(at)});
        if (overlay.showsCursors())
            shown.push_back({"cursors", overlay.cursorReadoutRect().translated(at)});
        if (overlay.showsHover()) shown.push_back({"pointer", overlay.hoverRect().translated(at)});
        const std::vector<QRect> figures = overlay.bitFigureRects();
        for (std::size_t bit = 0; bit < figures.size(); ++bit)
            shown.push_back({"figures of bit " + std::to_string(bit), figures[bit].translated(at)});
        for (const char* name : {"SweepNumberHint", "RecordingIndicator", "PlotWaitHint"}) {
            if (label(name).isVisible()) shown.push_back({name, label(name).geometry()});
        }
        auto* names = form().Panel1->findChild<ui::BitTraceNames*>("BitTraceNames");
        if (names->isVisible()) {
            for (int bit = 0; bit < 8; ++bit)
                shown.push_back({"name of bit " + std::to_string(bit),
                                 names->nameRect(bit).translated(names->pos())});
        }
        return shown;
    }

    // No box over another, each inside the frame.
    void expectApart(const std::string& combination) {
        const std::vector<Shown> shown = shownBoxes();
        const QRect frame = form().Shape1->geometry();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(frame.contains(shown[i].rect))
                << combination << ": " << shown[i].what << " at " << Text(shown[i].rect);
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i].rect.intersects(shown[j].rect))
                    << combination << ": " << shown[i].what << " at " << Text(shown[i].rect)
                    << " covers " << shown[j].what << " at " << Text(shown[j].rect);
        }
        ++checked;
    }

    // Every combination of the strip, the cursors and the labels, with the pointer nowhere
    // and at points over each corner, the middle and the edges.
    void everyCombination(const std::vector<const char*>& labels, bool perBit) {
        const std::vector<QPoint> pointers = {{30, 20},   {451, 20},  {870, 20}, {451, 190},
                                              {30, 200},  {870, 200}, {30, 360}, {451, 360},
                                              {870, 360}, {200, 100}, {700, 100}};
        const int parts = 2 + static_cast<int>(labels.size());
        for (int combination = 0; combination < (1 << parts); ++combination) {
            const auto on = [&](int part) { return (combination & (1 << part)) != 0; };
            std::string name = perBit ? "bits:" : "AD0:";
            viewer().setMeasurementsShown(on(0));
            setCursors(on(1));
            name += on(0) ? " strip" : "";
            name += on(1) ? " cursors" : "";
            for (std::size_t i = 0; i < labels.size(); ++i) {
                label(labels[i]).setVisible(on(2 + static_cast<int>(i)));
                if (on(2 + static_cast<int>(i))) name += std::string(" ") + labels[i];
            }
            pointerLeaves();
            expectApart(name);
            for (const QPoint& pointer : pointers) {
                pointAt(pointer);
                ASSERT_TRUE(viewer().overlay().showsHover());
                expectApart(name + " pointer at " + std::to_string(pointer.x()) + "," +
                            std::to_string(pointer.y()));
                EXPECT_FALSE(viewer().overlay().hoverRect().contains(real(pointer)))
                    << "the label covers the pointer";
            }
        }
    }

    lab_test::AnsweringBoard board;
    ScriptedDialog dialogs;
    double scale = 1;
    int checked = 0;
};

TEST_F(PlotOverlaysTest, NoTextOverThePlotCoversAnotherInAnyCombination) {
    recordAndFail();
    form().OpenSamples(path("three.csv"));
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_TRUE(label("SweepNumberHint").isVisible());
    everyCombination({"SweepNumberHint", "RecordingIndicator", "PlotWaitHint"}, false);
    EXPECT_EQ(checked, 32 * 12);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlotOverlaysTest, InTheBitModesTheBitsNamesAndFiguresStayClearToo) {
    recordAndFail();
    std::string csv = "Index,Bit 0,Bit 1,Bit 2,Bit 3,Bit 4,Bit 5,Bit 6,Bit 7\r\n";
    for (int i = 0; i < 250; ++i) {
        csv += std::to_string(i);
        for (int bit = 0; bit < 8; ++bit)
            csv += ((i >> (bit % 4)) & 1) != 0 ? ",1" : ",0";
        csv += "\r\n";
    }
    std::ofstream(path("bits.csv"), std::ios::binary) << csv;
    form().OpenSamples(path("bits.csv"));
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_TRUE(form().findChild<QWidget*>("BitTraceNames")->isVisible());
    viewer().setMeasurementsShown(true);
    ASSERT_EQ(viewer().overlay().bitFigureRects().size(), 8U);
    everyCombination({"RecordingIndicator", "PlotWaitHint"}, true);
    EXPECT_EQ(checked, 16 * 12);
    EXPECT_TRUE(errors.empty());
}

// The tip ("Right-click: Save picture...") shows below the frame while the value under the
// pointer shows, wherever the pointer rests.
TEST_F(PlotOverlaysTest, ThePlotsTooltipNeverCoversTheValueUnderThePointer) {
    form().move(0, 0);
    sweep();
    const QString tip = form().Panel1Canvas->toolTip();
    ASSERT_FALSE(tip.isEmpty());
    const QRect frame(form().Panel1->mapToGlobal(form().Shape1->geometry().topLeft()),
                      form().Shape1->size());
    for (const QPoint& pointer : std::vector<QPoint>{{451, 190}, {100, 340}, {850, 350}}) {
        SCOPED_TRACE(Text(QRect(pointer, QSize())));
        pointAt(pointer);
        ASSERT_TRUE(viewer().overlay().showsHover());
        const QRect readout(form().Panel1->mapToGlobal(viewer().overlay().hoverRect().topLeft()),
                            viewer().overlay().hoverRect().size());
        QToolTip::hideText();
        QHelpEvent rest(QEvent::ToolTip, real(pointer),
                        form().Panel1Canvas->mapToGlobal(real(pointer)));
        QApplication::sendEvent(form().Panel1Canvas, &rest);
        ASSERT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), tip);
        QWidget* shownTip = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->inherits("QTipLabel")) shownTip = window;
        ASSERT_NE(shownTip, nullptr);
        EXPECT_FALSE(shownTip->geometry().intersects(readout))
            << Text(shownTip->geometry()) << " over " << Text(readout);
        EXPECT_GT(shownTip->geometry().top(), frame.bottom()) << "below the frame";
        QToolTip::hideText();
    }
    // With no value under the pointer the tip shows where the pointer rests, as everywhere.
    pointerLeaves();
    QHelpEvent rest(QEvent::ToolTip, real({451, 190}),
                    form().Panel1Canvas->mapToGlobal(real({451, 190})));
    QApplication::sendEvent(form().Panel1Canvas, &rest);
    EXPECT_TRUE(QToolTip::isVisible());
    QToolTip::hideText();
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace testing_app
