// SPDX-License-Identifier: GPL-3.0-or-later
// The plot's scale in the real window: off at start; "Scale" shows value labels down the
// frame's left edge at the heights where the plot draws their values and a row with the
// sweep's start, time per column and end under the grid, all inside the frame and none over
// another, over the canvas and never in it; "Volts" gives the labels, the readouts and saved
// samples in volts from the board's ADC reference, or keeps counts and says why where the
// reference has no known voltage; both choices are kept in view.ini.
//
// CTest runs this program at 96 and at 192 dpi (design scales 0.8 and 1.6).

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/form_fixture.h"
#include "app/scripted_file_dialog.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/geometry.h"
#include "app/ui/plot_canvas.h"
#include "app/ui/plot_export_menu.h"
#include "app/ui/plot_scale.h"
#include "app/ui/plot_viewer.h"
#include "app/ui/trigger_controls.h"
#include "lab/plot_geometry.h"
#include "lab/value_scale.h"
#include "lab/value_view.h"

namespace testing_app {
namespace {

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> Texts(const std::vector<ui::ScaleLabel>& labels) {
    std::vector<std::string> texts;
    for (const ui::ScaleLabel& label : labels)
        texts.push_back(label.text.toStdString());
    return texts;
}

// An "AD0/1" sweep of 500 samples 4 ms apart: AD0 rises by one a sample from 0 and wraps,
// AD1 stays at 51.
std::string TwoTraceSweep() {
    std::string csv = "Time (ms),Index,AD0,AD1\r\n";
    for (int i = 0; i < 500; ++i)
        csv += std::to_string(i * 4) + ".000," + std::to_string(i) + "," + std::to_string(i % 256) +
               ",51\r\n";
    return csv;
}

class PlotScaleTest : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        writeSettings("/dev/kestrum-no-such-port:\r\nNano\r\n");  // never opens
        createForm();
        form().plotMenu().setDialogRunner(&dialogs);
        form().MenuItem2->trigger();  // the lab panel
        form().Edit21->setText("0");
        form().Edit10->setText("0,2");
    }

    std::string path(const std::string& name) const { return directory() + "/" + name; }
    void open(const std::string& name, const std::string& csv) {
        std::ofstream(path(name), std::ios::binary) << csv;
        dialogs.answers.push_back({true, path(name), 1});
        plotMenuEntry("Open samples...").trigger();
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
    void chooseBoard(const std::string& board, int adcPosition) {
        form().ComboBox1->setBytes(board);
        form().Devices();
        form().ScrollBar3->setValue(adcPosition);
    }
    ui::PlotScale& scale() { return form().plotScale(); }
    double designScale() { return ui::DesignScale(*form().Panel1Canvas); }
    QRect frameInside() {
        return ui::ScaledRect(
            {lab::kFrameLeft + 1, lab::kFrameTop + 1, lab::kFrameRight - lab::kFrameLeft - 2,
             lab::kFrameBottom - lab::kFrameTop - 2},
            designScale());
    }
    // Every label inside the frame and none over another or over `avoided`.
    void expectLabelsApart(const QRect& avoided = {}) {
        const std::vector<ui::ScaleLabel>& labels = scale().labels();
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(frameInside().contains(labels[i].rect)) << labels[i].text.toStdString();
            EXPECT_FALSE(labels[i].rect.intersects(avoided)) << labels[i].text.toStdString();
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].rect.intersects(labels[j].rect))
                    << labels[i].text.toStdString() << " and " << labels[j].text.toStdString();
        }
    }

    ScriptedDialog dialogs;
};

TEST_F(PlotScaleTest, OffAtStartTheScaleLiesOverTheCanvasWhenShownAndNeverInIt) {
    open("sweep.csv", TwoTraceSweep());
    EXPECT_FALSE(scale().isVisible());
    EXPECT_FALSE(plotMenuEntry("Scale").isChecked());
    EXPECT_FALSE(plotMenuEntry("Volts").isChecked());
    const QImage live = form().Panel1Canvas->image().copy();
    const QImage viewed = form().plotViewer().viewCanvas().image().copy();
    const QImage seenBefore = form().plotViewer().seenPicture({});

    plotMenuEntry("Scale").trigger();
    ASSERT_TRUE(scale().isVisible());
    ASSERT_FALSE(scale().labels().empty());
    EXPECT_EQ(form().Panel1Canvas->image(), live);
    EXPECT_EQ(form().plotViewer().viewCanvas().image(), viewed);
    // What the user sees differs exactly where the labels and their ticks lie.
    QImage seen(scale().size() * scale().devicePixelRatio(), QImage::Format_ARGB32);
    seen.setDevicePixelRatio(scale().devicePixelRatio());
    seen.fill(Qt::transparent);
    scale().render(&seen, QPoint(), QRegion(), QWidget::DrawChildren);
    int painted = 0;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x) {
            if (qAlpha(seen.pixel(x, y)) == 0) continue;
            ++painted;
            // The labels' places are in logical pixels, the picture's in device pixels.
            const double ratio = seen.devicePixelRatio();
            const QPoint at(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
            bool onALabel = false;
            for (const ui::ScaleLabel& label : scale().labels())
                onALabel |= label.rect.contains(at) ||
                            (label.tickY && std::abs(at.y() - *label.tickY) <= 2 &&
                             at.x() <= ui::ScaledPixels(lab::kFrameLeft + 6, designScale()));
            std::string where;
            for (const ui::ScaleLabel& label : scale().labels())
                where += " " + label.text.toStdString() + "@" + std::to_string(label.rect.x()) +
                         "," + std::to_string(label.rect.y()) + " " +
                         std::to_string(label.rect.width()) + "x" +
                         std::to_string(label.rect.height());
            ASSERT_TRUE(onALabel) << x << "," << y << where;
        }
    EXPECT_GT(painted, 0);
    plotMenuEntry("Scale").trigger();
    EXPECT_FALSE(scale().isVisible());
    const QImage after = form().plotViewer().seenPicture({});
    ASSERT_EQ(after.size(), seenBefore.size());
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            ASSERT_EQ(after.pixel(x, y), seenBefore.pixel(x, y)) << x << "," << y;
}

TEST_F(PlotScaleTest, ValueLabelsStandAtTheHeightOfTheirValueAndTheRowUnderTheGrid) {
    open("sweep.csv", TwoTraceSweep());
    scale().setShown(true);
    struct Case {
        const char* board;
        int adcPosition;
        bool volts;
        std::vector<std::string> values;  // top down
        std::vector<std::string> row;
    };
    const Case cases[] = {
        {"Nano",
         2,
         false,
         {"250", "200", "150", "100", "50", "0"},
         {"0 ms", "200 ms/div", "2000 ms"}},
        {"Nano",
         0,
         true,
         {"1.0 V", "0.8 V", "0.6 V", "0.4 V", "0.2 V", "0.0 V"},
         {"0 ms", "200 ms/div", "2000 ms"}},
        {"Pico",
         0,
         true,
         {"3.0 V", "2.5 V", "2.0 V", "1.5 V", "1.0 V", "0.5 V", "0.0 V"},
         {"0 ms", "200 ms/div", "2000 ms"}},
        {"Tiny", 4, true, {"4 V", "3 V", "2 V", "1 V", "0 V"}, {"0 ms", "200 ms/div", "2000 ms"}},
    };
    for (const Case& c : cases) {
        chooseBoard(c.board, c.adcPosition);
        scale().setVoltsAsked(c.volts);
        std::vector<std::string> values;
        std::vector<std::string> row;
        for (const ui::ScaleLabel& label : scale().labels()) {
            if (label.tickY) {
                values.push_back(label.text.toStdString());
                // The tick at the value's height; the label on it, or kept inside the frame.
                const double counts =
                    scale().valueScale().countsOf(label.text.split(' ')[0].toDouble());
                EXPECT_NEAR(*label.tickY, lab::ValueYAt(counts) * designScale(), 1.0)
                    << label.text.toStdString();
                EXPECT_TRUE(label.rect.center().y() == *label.tickY ||
                            label.rect.top() == frameInside().top() ||
                            label.rect.bottom() == frameInside().bottom())
                    << label.text.toStdString();
                EXPECT_LT(label.rect.left(), ui::ScaledPixels(40, designScale()));
            } else {
                row.push_back(label.text.toStdString());
                EXPECT_GT(label.rect.bottom(), frameInside().bottom() - label.rect.height())
                    << label.text.toStdString();
            }
        }
        EXPECT_EQ(values, c.values) << c.board;
        EXPECT_EQ(row, c.row) << c.board;
        expectLabelsApart();
        // The start at the left, the time per column in the middle, the end at the right.
        const std::vector<ui::ScaleLabel>& labels = scale().labels();
        const QRect& end = labels.back().rect;
        const QRect& middle = labels[labels.size() - 2].rect;
        EXPECT_NEAR(middle.center().x(), frameInside().center().x(), 2);
        EXPECT_GT(end.right(), frameInside().right() - ui::ScaledPixels(6, designScale()));
    }
}

TEST_F(PlotScaleTest, WhereTheReferenceHasNoKnownVoltageTheScaleKeepsCountsAndSaysWhy) {
    struct Case {
        const char* board;
        int adcPosition;
        const char* note;
    };
    const Case cases[] = {
        {"Nano", 1, "counts: the reference Ext has no known voltage"},
        {"Nano", 2, "counts: the reference VDD has no known voltage"},
        {"Tiny", 5, "counts: the reference VDD has no known voltage"},
        {"CH32", 0, "counts: the reference VDD has no known voltage"},
    };
    scale().setShown(true);
    scale().setVoltsAsked(true);
    for (const Case& c : cases) {
        chooseBoard(c.board, c.adcPosition);
        EXPECT_FALSE(scale().valueScale().inVolts()) << c.board;
        const std::vector<std::string> texts = Texts(scale().labels());
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), c.note) << c.board;
        EXPECT_EQ(texts.back(), "0") << c.board;
        expectLabelsApart();
    }
    chooseBoard("Nano", 0);  // the 1.1 V reference: volts again, and no note
    EXPECT_EQ(scale().valueScale(), lab::ValueScale{1.1});
    EXPECT_EQ(Texts(scale().labels()).front(), "1.0 V");
}

TEST_F(PlotScaleTest, TheRowKeepsAboveTheTriggersBar) {
    open("sweep.csv", TwoTraceSweep());
    scale().setShown(true);
    const QWidget& bar = form().triggerControls().bar();
    form().triggerControls().setOn(true);
    ASSERT_TRUE(bar.isVisible());
    const QRect barRect = bar.geometry().translated(-scale().pos());
    expectLabelsApart(barRect);
    int rowLabels = 0;
    for (const ui::ScaleLabel& label : scale().labels()) {
        if (label.tickY) continue;
        ++rowLabels;
        EXPECT_LT(label.rect.bottom(), barRect.top()) << label.text.toStdString();
    }
    EXPECT_EQ(rowLabels, 3);
    form().triggerControls().setOn(false);
    for (const ui::ScaleLabel& label : scale().labels())
        if (!label.tickY) {
            EXPECT_GT(label.rect.bottom(), barRect.top());
        }
}

TEST_F(PlotScaleTest, TheStreamingModesCountSamplesAndXyLabelsItsHorizontalValues) {
    scale().setShown(true);
    std::string plotter = "Index,Value\r\n";
    for (int i = 0; i < 250; ++i)
        plotter += std::to_string(i) + ",7\r\n";
    open("plotter.csv", plotter);
    std::vector<std::string> row;
    for (const ui::ScaleLabel& label : scale().labels())
        if (!label.tickY) row.push_back(label.text.toStdString());
    EXPECT_EQ(row, (std::vector<std::string>{"0", "25 samples/div", "250"}));

    std::string xy = "Index,Y,X\r\n";
    for (int i = 0; i < 513; ++i)
        xy += std::to_string(i) + "," + std::to_string(i % 256) + "," + std::to_string(i % 256) +
              "\r\n";
    open("xy.csv", xy);
    row.clear();
    for (const ui::ScaleLabel& label : scale().labels()) {
        if (label.tickY) continue;
        row.push_back(label.text.toStdString());
        // Each under the x where "XY" draws its value (the first gives way to the column).
        const int counts = label.text.toInt();
        if (counts > 0) {
            EXPECT_NEAR(label.rect.center().x(), lab::XyXAt(counts) * designScale(), 2) << counts;
        }
    }
    EXPECT_EQ(row, (std::vector<std::string>{"50", "100", "150", "200", "250"}));
    expectLabelsApart();
}

TEST_F(PlotScaleTest, VoltsGoIntoTheReadoutsAndTheSavedSamplesAndCountsStayAsTheyWere) {
    chooseBoard("Nano", 0);  // 1.1 V: 51 counts are 0.22 V
    const std::string csv = TwoTraceSweep();
    open("sweep.csv", csv);
    form().plotViewer().setMeasurementsShown(true);
    dialogs.answers.push_back({true, path("counts.csv"), 1});
    plotMenuEntry("Save samples...").trigger();
    EXPECT_EQ(FileText(path("counts.csv")), csv);  // byte for byte as before
    const std::string stripInCounts =
        form().plotViewer().overlay().stripLines()[1].text.toStdString();
    EXPECT_EQ(stripInCounts.rfind("AD1  min 51  max 51  mean 51.0  p-p 0", 0), 0U) << stripInCounts;

    plotMenuEntry("Volts").trigger();
    const std::vector<ui::ReadoutLine>& strip = form().plotViewer().overlay().stripLines();
    ASSERT_GE(strip.size(), 2U);
    EXPECT_EQ(strip[1].text.toStdString().rfind(
                  "AD1 (V)  min 0.220  max 0.220  mean 0.220  p-p 0.000", 0),
              0U)
        << strip[1].text.toStdString();
    // The value under the pointer: sample 255 of AD0 is the reference itself.
    const QPoint at(ui::ScaledPixels(lab::SweepX(255, lab::kTimedStep, 13), designScale()),
                    ui::ScaledPixels(200, designScale()));
    QMouseEvent move(QEvent::MouseMove, QPointF(at), form().Panel1Canvas->mapToGlobal(QPointF(at)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form().Panel1Canvas, &move);
    const std::vector<ui::ReadoutLine>& hover = form().plotViewer().overlay().hoverLines();
    ASSERT_EQ(hover.size(), 3U);
    EXPECT_EQ(hover[1].text.toStdString(), "AD0 1.100 V");
    EXPECT_EQ(hover[2].text.toStdString(), "AD1 0.220 V");

    dialogs.answers.push_back({true, path("volts.csv"), 1});
    plotMenuEntry("Save samples...").trigger();
    const std::string volts = FileText(path("volts.csv"));
    EXPECT_EQ(volts.substr(0, volts.find("\r\n", volts.find("\r\n") + 2) + 2),
              "Time (ms),Index,AD0,AD1,AD0 (V),AD1 (V)\r\n0.000,0,0,51,0.000,0.220\r\n");
    EXPECT_NE(volts.find("\r\n1020.000,255,255,51,1.100,0.220\r\n"), std::string::npos);
    // The file opens again with its counts.
    open("volts.csv", volts);
    const lab::SampleRecord& record = form().state().lastCycle.record();
    ASSERT_EQ(record.rows.size(), 500U);
    EXPECT_EQ(record.rows[255].traces[0], 255);
    EXPECT_EQ(record.rows[255].traces[1], 51);
}

TEST_F(PlotScaleTest, TheChoicesAreKeptInViewIniOnceTheUserMakesThem) {
    const std::string viewSettings = directory() + "/view-config/kestrum/view.ini";
    form().close();
    EXPECT_EQ(FileText(viewSettings), "");  // nothing chosen, nothing written
    createForm();
    form().plotMenu().setDialogRunner(&dialogs);
    plotMenuEntry("Scale").trigger();
    EXPECT_EQ(FileText(viewSettings), "measurements=0\nscale=1\n");
    plotMenuEntry("Volts").trigger();
    EXPECT_EQ(FileText(viewSettings), "measurements=0\nscale=1\nvolts=1\n");

    form().close();
    EXPECT_EQ(FileText(path("Kestrum.ini")), "/dev/kestrum-no-such-port:\r\nNano\r\n");
    createForm();
    form().plotMenu().setDialogRunner(&dialogs);
    EXPECT_TRUE(form().plotScale().shown());
    EXPECT_TRUE(form().plotScale().voltsAsked());
    EXPECT_TRUE(plotMenuEntry("Scale").isChecked());
    EXPECT_TRUE(plotMenuEntry("Volts").isChecked());
    plotMenuEntry("Scale").trigger();
    plotMenuEntry("Volts").trigger();
    EXPECT_EQ(FileText(viewSettings), "measurements=0\n");
    EXPECT_TRUE(errors.empty());
}

// The XY view of an "AD0/1" sweep: off at start; switched on, it shows over the canvas and the
// row under the grid labels AD1's values in place of the time; the choice is kept in view.ini.
TEST_F(PlotScaleTest, TheXyViewLabelsAd1AcrossAndIsKeptInViewIni) {
    const std::string viewSettings = directory() + "/view-config/kestrum/view.ini";
    const QString xy = QStringLiteral("XY view: AD0 against AD1");
    open("sweep.csv", TwoTraceSweep());
    plotMenuEntry("Scale").trigger();
    EXPECT_FALSE(plotMenuEntry(xy).isChecked());
    EXPECT_FALSE(form().plotViewer().xyCanvas().isVisible());
    const std::vector<std::string> timed = Texts(scale().labels());
    EXPECT_NE(std::find(timed.begin(), timed.end(), "2000 ms"), timed.end());
    const QImage live = form().Panel1Canvas->image().copy();

    plotMenuEntry(xy).trigger();
    EXPECT_TRUE(form().plotViewer().xyCanvas().isVisible());
    EXPECT_EQ(form().Panel1Canvas->image(), live);
    EXPECT_EQ(FileText(viewSettings), "measurements=0\nscale=1\nxy=1\n");
    std::vector<std::string> across;
    for (const ui::ScaleLabel& label : scale().labels())
        if (!label.tickY) across.push_back(label.text.toStdString());
    // As "XY" labels its horizontal values: the 0 gives way to the value column.
    EXPECT_EQ(across, (std::vector<std::string>{"50", "100", "150", "200", "250"}));
    // AD1 stays at 51: the sweep is a vertical line at its x, from AD0 0 to 255.
    const QImage seen = form().plotViewer().seenPicture({});
    const double at = designScale() * seen.devicePixelRatio();
    for (const int ad0 : {20, 128, 230})
        EXPECT_EQ(seen.pixelColor(static_cast<int>(lab::XyX(51) * at),
                                  static_cast<int>(lab::ValueY(ad0) * at)),
                  QColor(Qt::black))
            << ad0;

    form().close();
    createForm();
    form().plotMenu().setDialogRunner(&dialogs);
    EXPECT_TRUE(plotMenuEntry(xy).isChecked());
    EXPECT_TRUE(form().plotViewer().xyShown());
    plotMenuEntry(xy).trigger();
    EXPECT_EQ(FileText(viewSettings), "measurements=0\nscale=1\n");
    EXPECT_TRUE(errors.empty());
}

// Ctrl with the wheel zooms the values: the scale's labels mark the stretch in view at the
// heights where the view draws them, the trigger's marker stands at its level in the view
// (hiding while the level lies outside it) and a drag of it reads the zoomed axis; the
// canvas keeps what the sweep drew; "Reset zoom" brings all back.
TEST_F(PlotScaleTest, TheLabelsAndTheTriggersMarkerFollowTheValuesZoom) {
    open("sweep.csv", TwoTraceSweep());
    plotMenuEntry("Scale").trigger();
    plotMenuEntry("Trigger").trigger();
    ui::TriggerLevelMarker& marker = form().triggerControls().marker();
    form().triggerControls().levelBox().setValue(100);
    const std::vector<std::string> fixedLabels = Texts(scale().labels());
    const QImage live = form().Panel1Canvas->image().copy();
    const double s = designScale();
    const auto px = [s](double design) { return static_cast<int>(std::lround(design * s)); };

    const QPoint at(px(400), px(lab::ValueY(100)));
    QWheelEvent wheel(at, form().Panel1Canvas->mapToGlobal(at), {}, {0, 120 * 6}, Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(form().Panel1Canvas, &wheel);
    const lab::ValueView view = form().plotViewer().view().values;
    ASSERT_GT(view.zoom, 3);
    EXPECT_EQ(form().Panel1Canvas->image(), live);
    EXPECT_TRUE(form().plotViewer().viewCanvas().isVisible());

    // Round counts of the stretch in view, each at its height in the view.
    const std::vector<lab::ValueTick> ticks =
        lab::ValueTicks({}, view.lowCounts(), view.highCounts());
    std::vector<std::string> values;
    for (const ui::ScaleLabel& label : scale().labels()) {
        if (!label.tickY) continue;
        values.push_back(label.text.toStdString());
        const auto tick = std::find_if(ticks.begin(), ticks.end(), [&](const lab::ValueTick& t) {
            return std::to_string(static_cast<int>(t.value)) == label.text.toStdString();
        });
        ASSERT_NE(tick, ticks.end()) << label.text.toStdString();
        EXPECT_NEAR(*label.tickY, lab::ViewValueYAt(view, tick->counts) * s, 1)
            << label.text.toStdString();
        EXPECT_GE(tick->counts, view.lowCounts());
        EXPECT_LE(tick->counts, view.highCounts());
    }
    EXPECT_GE(values.size(), 3U);
    EXPECT_NE(Texts(scale().labels()), fixedLabels);
    expectLabelsApart(form().triggerControls().bar().geometry());

    // The marker stands at level 100 in the view, and a drag reads the zoomed axis.
    EXPECT_TRUE(marker.isVisible());
    EXPECT_NEAR(marker.geometry().center().y(), px(lab::ViewValueY(view, 100)), 1);
    const QPoint grip = marker.rect().center();
    QTest::mousePress(&marker, Qt::LeftButton, Qt::NoModifier, grip);
    const double wantedY = lab::ViewValueYAt(view, 104);
    const QPoint to(grip.x(), px(wantedY) - marker.y());
    QMouseEvent move(QEvent::MouseMove, QPointF(to), marker.mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&marker, &move);
    QTest::mouseRelease(&marker, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(form().triggerControls().levelBox().value(), 104);
    // A level outside the stretch in view has no place on it.
    form().triggerControls().levelBox().setValue(static_cast<int>(view.highCounts()) + 5);
    EXPECT_FALSE(marker.isVisible());
    form().triggerControls().levelBox().setValue(static_cast<int>(view.lowCounts()) + 1);
    EXPECT_TRUE(marker.isVisible());

    plotMenuEntry("Reset zoom").trigger();
    EXPECT_TRUE(form().plotViewer().view().isFixed());
    EXPECT_EQ(Texts(scale().labels()), fixedLabels);
    EXPECT_NEAR(marker.geometry().center().y(),
                lab::ValueY(static_cast<int>(view.lowCounts()) + 1) * s, 1);
    EXPECT_TRUE(errors.empty());
}

// The menu's entries zoom around the height where the menu opened, each as far as it can.
TEST_F(PlotScaleTest, TheMenusZoomEntriesZoomAroundWhereTheMenuOpened) {
    open("sweep.csv", TwoTraceSweep());
    const QPoint at(static_cast<int>(400 * designScale()),
                    static_cast<int>(lab::ValueY(200) * designScale()));
    // Opens the plot's menu there, as a right click does, and chooses `text` in it.
    const auto choose = [&](const QString& text) {
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at,
                                     form().Panel1Canvas->mapToGlobal(at));
        QApplication::sendEvent(form().Panel1Canvas, &rightClick);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const bool enabled = plotMenuEntry(text).isEnabled();
        menu->close();
        if (enabled) plotMenuEntry(text).trigger();
    };
    const double pointed = lab::CountsAtViewY({}, at.y() / designScale());
    choose("Zoom out on values");  // nothing to zoom out of
    EXPECT_TRUE(form().plotViewer().view().isFixed());
    choose("Reset zoom");
    EXPECT_TRUE(form().plotViewer().view().isFixed());
    choose("Zoom in on values");
    choose("Zoom in on values");
    const lab::ValueView view = form().plotViewer().view().values;
    EXPECT_NEAR(view.zoom, 4, 1e-9);
    EXPECT_NEAR(lab::CountsAtViewY(view, at.y() / designScale()), pointed, 1e-9);
    choose("Zoom out on values");
    EXPECT_NEAR(form().plotViewer().view().values.zoom, 2, 1e-9);
    for (int i = 0; i < 8; ++i)
        choose("Zoom in on values");
    EXPECT_NEAR(form().plotViewer().view().values.zoom, lab::kMaxValueZoom, 1e-9);
    choose("Reset zoom");
    EXPECT_TRUE(form().plotViewer().view().isFixed());
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace testing_app
