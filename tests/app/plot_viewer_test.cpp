// SPDX-License-Identifier: GPL-3.0-or-later
// What the user reads off the plot, over a real canvas: the strip and the cursors lie over
// the canvas and leave its pixels alone; the fixed view of a kept sweep, a zoomed view
// returned and an opened file draw exactly what the sweep drew; the mouse places cursors,
// shows the value under it, zooms and pans.

#include "app/ui/plot_viewer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/geometry.h"
#include "app/ui/plot_canvas.h"
#include "lab/kept_sweep_drawing.h"
#include "lab/plot_fakes.h"
#include "lab/plot_geometry.h"
#include "lab/plot_run.h"
#include "lab/samples_file.h"

namespace {

using lab::PlotMode;

// Every trace and bit moving: a sine on the first value.
lab::Sample Wavy(int n) {
    // The sine runs from 0 to 254 over 64 samples: n = 16 gives 254, n = 48 gives 0. The ramps
    // step by 13 and by 3 and wrap at 256, so neighbouring samples differ in both.
    const int sine = static_cast<int>(std::lround(127 + 127 * std::sin(n * 2 * M_PI / 64)));
    return lab_test::Values(sine, (n * 13 + 40) % 256, 255 - (n * 3) % 256);
}

// A rectangle of 32 samples, 1 for its first 16: duty 50 %, 20 ms a sample, 640 ms a period.
lab::Sample Rect(int n) {
    return lab_test::Values(n % 32 < 16 ? 255 : 0);
}

// The lab panel's plot area with its viewer, and the window's side of a run on a scripted
// source: 20 ms a sample on a fake clock.
class ViewedPlot {
  public:
    explicit ViewedPlot(std::function<lab::Sample(int)> values, double scale = 1.0)
        : canvas(&panel, scale), viewer(canvas, lastCycle) {
        panel.resize(canvas.size());
        panel.show();
        source.values = std::move(values);
    }

    // Between runBegins() and runEnds() the viewer refuses to zoom; sweepDone() reaches it through
    // the context's sweepEnded.
    void run(PlotMode mode) {
        viewer.runBegins();
        lab::RunPlot(mode, source, context);
        viewer.runEnds();
    }
    // Grabs the panel with its child widgets, so what lies over the canvas is in the picture;
    // canvas.image() holds the canvas's own drawing alone.
    QImage shown() {
        panel.repaint();
        return panel.grab().toImage();
    }
    // Delivers the event to the canvas at once, with no event loop; `at` is in canvas coordinates.
    // `held` is the state after the event, so releasing the only button passes none.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
              Qt::MouseButtons held = Qt::NoButton) {
        QMouseEvent event(type, at, canvas.mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&canvas, &event);
    }
    void click(QPoint at) {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at);
    }
    void leave() {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&canvas, &event);
    }
    // Qt counts 120 to a wheel notch; all notches go in one event, so 3 arrive as a delta of 360.
    // Positive zooms in.
    void wheel(QPoint at, int notches) {
        QWheelEvent event(at, canvas.mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&canvas, &event);
    }
    // Measured from kGridLeft whatever the mode. A trace starting elsewhere can shift the nearest
    // sample by one: in Ad01 the point for 100 hits 99, while that for 60 still hits 60.
    static QPoint AtSample(int index) {
        return {lab::SweepX(index, lab::kTimedStep, lab::kGridLeft), 200};
    }

    QWidget panel;
    lab::LastCycle lastCycle;
    ui::PlotCanvas canvas;
    ui::PlotViewer viewer;
    lab_test::FakeClock clock;
    lab_test::ScriptedSource source{clock};
    bool stopRequested = false;
    bool windowClosing = false;
    editor::DataTable dataTable{};
    lab::PlotContext context{.surface = canvas,
                             .window = {.stopOutputTimer = [] {},
                                        .stopReadoutTimer = [] {},
                                        .repeatTimeText = [] { return std::string("0"); },
                                        .sampleTimeText = [] { return std::string("1"); },
                                        .sweepEnded = [this] { viewer.sweepDone(); }},
                             .stopRequested = stopRequested,
                             .windowClosing = windowClosing,
                             .dataTable = dataTable,
                             .lastCycle = lastCycle,
                             .clock = clock};
};

TEST(PlotViewer, StripAndCursorsLieOverTheCanvasAndLeaveItsPixelsAlone) {
    ViewedPlot plain(Wavy);
    plain.run(PlotMode::Ad01);
    // Two sweeps, as `added` makes below, so both canvases have the same history when their pixels
    // are compared.
    plain.run(PlotMode::Ad01);
    const QImage plainCanvas = plain.canvas.image().copy();
    const QImage plainShown = plain.shown();

    ViewedPlot added(Wavy);
    added.viewer.setMeasurementsShown(true);
    added.click(ViewedPlot::AtSample(100));  // no samples kept yet: no cursor
    EXPECT_FALSE(added.viewer.cursors().any());
    added.run(PlotMode::Ad01);
    added.click(ViewedPlot::AtSample(100));
    added.run(PlotMode::Ad01);  // a cursor and the strip shown during the sweep
    EXPECT_EQ(added.canvas.image(), plainCanvas);

    ASSERT_TRUE(added.viewer.overlay().showsCursors());
    const QImage addedShown = added.shown();
    const QRect strip = added.viewer.overlay().stripRect();
    ASSERT_FALSE(strip.isEmpty());
    EXPECT_NE(addedShown.copy(strip), plainShown.copy(strip));
    // "AD0/1" draws from x = 13: the click lands nearest to sample 99.
    ASSERT_EQ(added.viewer.cursors().first(), 99);
    const int cursorX = lab::SweepX(99, lab::kTimedStep, 13);
    EXPECT_EQ(addedShown.pixelColor(cursorX, 300), QColor(220, 110, 0));
    EXPECT_NE(plainShown.pixelColor(cursorX, 300), QColor(220, 110, 0));
}

TEST(PlotViewer, TheFixedViewOfAKeptSweepIsTheLiveDrawingPixelForPixel) {
    for (double scale : {1.0, 0.8, 1.6}) {
        for (PlotMode mode : lab::kAllPlotModes) {
            ViewedPlot live(Wavy, scale);
            live.run(mode);
            ui::PlotCanvas again(nullptr, scale);
            lab::DrawKeptSweep(live.lastCycle.record(), {}, again);
            EXPECT_EQ(again.image(), live.canvas.image())
                << lab::TraitsOf(mode).caption << " at " << scale;
        }
    }
}

TEST(PlotViewer, AZoomedViewReturnsToTheLiveDrawingPixelForPixel) {
    ViewedPlot plot(Wavy);
    plot.run(PlotMode::Ad012);
    const QImage live = plot.shown();

    plot.wheel(ViewedPlot::AtSample(250), 3);
    // Each notch multiplies by 1.25, and 1.25 cubed is 1.953125.
    EXPECT_NEAR(plot.viewer.view().zoom, 1.953125, 1e-9);
    ASSERT_TRUE(plot.viewer.viewCanvas().isVisible());
    EXPECT_NE(plot.shown(), live);
    // The zoomed sweep keeps to the frame: outside it the view canvas is empty.
    EXPECT_EQ(plot.viewer.viewCanvas().image().pixelColor(5, 200).alpha(), 0);
    EXPECT_EQ(plot.viewer.viewCanvas().image().pixelColor(897, 200).alpha(), 0);
    // QColor's comparison includes alpha, so this asks for opaque black; a transparent pixel would
    // fail.
    EXPECT_EQ(plot.viewer.viewCanvas().image().pixelColor(10, 200), QColor(0, 0, 0));

    const lab::PlotView zoomed = plot.viewer.view();
    plot.send(QEvent::MouseButtonPress, {400, 200}, Qt::LeftButton, Qt::LeftButton);
    plot.send(QEvent::MouseMove, {300, 200}, Qt::NoButton, Qt::LeftButton);
    plot.send(QEvent::MouseButtonRelease, {300, 200});
    // From 400 to 300 is 100 pixels to the left, and at scale 1.0 the shift grows by the same 100.
    EXPECT_EQ(plot.viewer.view().shift, zoomed.shift + 100);  // dragged left: later samples
    EXPECT_FALSE(plot.viewer.cursors().any());                // a drag places no cursor

    plot.send(QEvent::MouseButtonDblClick, {300, 200});
    plot.leave();  // no value under the pointer in the pictures
    EXPECT_TRUE(plot.viewer.view().isFixed());
    EXPECT_FALSE(plot.viewer.viewCanvas().isVisible());
    EXPECT_EQ(plot.shown(), live);

    // 1.25 to the 40th would be about 7500, so the zoom stops at its limit.
    plot.wheel(ViewedPlot::AtSample(250), 40);
    plot.leave();
    EXPECT_DOUBLE_EQ(plot.viewer.view().zoom, lab::kMaxZoom);
    plot.viewer.resetView();  // Home
    EXPECT_EQ(plot.shown(), live);
}

TEST(PlotViewer, NoZoomWhileASweepRuns) {
    ViewedPlot plot(Wavy);
    // Called from within RunPlot, so the wheel turns when samples 0 to 99 are kept and the run has
    // not ended.
    plot.source.whileTaking = [&plot](int n) {
        if (n == 100) plot.wheel(ViewedPlot::AtSample(50), 3);
    };
    plot.run(PlotMode::Ad0);
    EXPECT_TRUE(plot.viewer.view().isFixed());
    plot.wheel(ViewedPlot::AtSample(50), 3);
    EXPECT_FALSE(plot.viewer.view().isFixed());
}

TEST(PlotViewer, AnOpenedFileDrawsWhatWasSaved) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("kestrum-opened-" + std::to_string(::getpid()) + ".csv");
    for (PlotMode mode : lab::kAllPlotModes) {
        ViewedPlot saved(Wavy);
        saved.run(mode);
        std::ofstream(file, std::ios::binary) << lab::SamplesCsvText(saved.lastCycle.record());

        ViewedPlot opened(Rect);
        opened.run(PlotMode::Ad0);  // something else on the live canvas
        opened.viewer.showOpened(lab::ReadSamplesFile(file.string()));
        EXPECT_TRUE(opened.viewer.viewCanvas().isVisible());
        EXPECT_EQ(opened.viewer.viewCanvas().image(), saved.canvas.image())
            << lab::TraitsOf(mode).caption;
        EXPECT_EQ(opened.lastCycle.record().rows.size(), saved.lastCycle.record().rows.size());
    }
    std::filesystem::remove(file);
}

TEST(PlotViewer, TheValueUnderThePointerIsTheNearestKeptSample) {
    ViewedPlot plot(Wavy);
    plot.source.whileTaking = [&plot](int n) {
        // During the sweep: sample 40 is kept, 60 is not yet.
        if (n == 50) plot.send(QEvent::MouseMove, ViewedPlot::AtSample(60), Qt::NoButton);
    };
    plot.run(PlotMode::Ad01);
    // The hover text set during the sweep stays: sample 60 has been kept since, yet the text still
    // gives 49 * 20 = 980 ms until the pointer moves again.
    ASSERT_TRUE(plot.viewer.overlay().showsHover());
    EXPECT_EQ(plot.viewer.overlay().hoverLines()[0].text, "980.0 ms");  // sample 49, the last kept

    plot.send(QEvent::MouseMove, ViewedPlot::AtSample(60), Qt::NoButton);
    const std::vector<ui::ReadoutLine>& lines = plot.viewer.overlay().hoverLines();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0].text, "1200.0 ms");
    // Sample 60 is 1200 ms in; its sine is 127 - 48.6, rounded to 78, and its ramp is 820 mod 256
    // = 52.
    EXPECT_EQ(lines[1].text, QString("AD0 %1").arg(Wavy(60).values[0]));
    EXPECT_EQ(lines[2].text, QString("AD1 %1").arg(Wavy(60).values[1]));
    EXPECT_EQ(lines[2].color, QColor(255, 0, 0));

    plot.leave();
    EXPECT_FALSE(plot.viewer.overlay().showsHover());
}

TEST(PlotViewer, TwoClicksReadTheCursorsAndADoubleClickKeepsThemAsTheyWere) {
    ViewedPlot plot(Rect);
    plot.run(PlotMode::Ad0);
    plot.click(ViewedPlot::AtSample(16));
    plot.click(ViewedPlot::AtSample(48));
    ASSERT_EQ(plot.viewer.overlay().cursorLines().size(), 2U);
    // 16 * 20 ms and 48 * 20 ms; the 640 ms between them is one period of Rect, and 1 / 0.64 s =
    // 1.5625 Hz.
    EXPECT_EQ(plot.viewer.overlay().cursorLines()[0].text,
              QString("t1 320.0 ms   t2 960.0 ms   \u0394t 640.0 ms   1/\u0394t 1.563 Hz"));
    EXPECT_EQ(plot.viewer.overlay().cursorLines()[1].text, QString("AD0  0 \u2192 0  \u0394 0"));

    // With two cursors set, a click moves the nearer one: 20 is 4 samples from 16 and 28 from 48.
    plot.click(ViewedPlot::AtSample(20));  // nearer to cursor 1
    EXPECT_EQ(plot.viewer.cursors().first(), 20);
    // 300 is nearer to 48 than to 20, so this first click of a double click moves cursor 2, and
    // the double click must put it back to 48. Qt's order is press, release, double click,
    // release; the last release must place nothing.
    plot.click(ViewedPlot::AtSample(300));
    plot.send(QEvent::MouseButtonDblClick, ViewedPlot::AtSample(300));
    plot.send(QEvent::MouseButtonRelease, ViewedPlot::AtSample(300));
    EXPECT_EQ(plot.viewer.cursors().first(), 20);
    EXPECT_EQ(plot.viewer.cursors().second(), 48);

    plot.viewer.clearCursors();
    EXPECT_FALSE(plot.viewer.overlay().showsCursors());
}

TEST(PlotViewer, TheStripShowsEachTracesFiguresAndEachBitsDutyCycle) {
    ViewedPlot plot(Rect);
    plot.viewer.setMeasurementsShown(true);
    plot.run(PlotMode::Ad0);
    ASSERT_EQ(plot.viewer.overlay().stripLines().size(), 1U);
    // 256 of the 500 samples are 255. Each edge lies somewhere in the 20 ms between two
    // samples, so the 320 ms high are known to within 20 ms either way: 3 % of the period,
    // too little for a duty cycle.
    EXPECT_EQ(plot.viewer.overlay().stripLines()[0].text,
              QString("AD0  min 0  max 255  mean 130.6  p-p 255  T 640.0 ms  f 1.563 Hz  "
                      "duty \u2014"));
    // 200 samples a period: the edges pin the duty cycle to half a percentage point.
    ViewedPlot slow([](int n) { return lab_test::Values(n % 200 < 100 ? 255 : 0); });
    slow.viewer.setMeasurementsShown(true);
    slow.run(PlotMode::Ad0);
    ASSERT_EQ(slow.viewer.overlay().stripLines().size(), 1U);
    EXPECT_EQ(slow.viewer.overlay().stripLines()[0].text,
              QString("AD0  min 0  max 255  mean 153.0  p-p 255  T 4000.0 ms  f 0.25 Hz  "
                      "duty 50.0 %"));

    // Bit 0: 2 of every 8 samples; bit 2: 25 of every 100.
    ViewedPlot bits([](int n) {
        return lab_test::Values(0x80 | (n % 8 < 2 ? 0x01 : 0) | (n % 100 < 25 ? 0x04 : 0));
    });
    bits.viewer.setMeasurementsShown(true);
    bits.run(PlotMode::Bits);
    const std::vector<ui::ReadoutLine>& lines = bits.viewer.overlay().stripLines();
    ASSERT_EQ(lines.size(), 8U);
    EXPECT_EQ(lines[0].text, QString("duty \u2014  T 8.0 samples"));
    EXPECT_EQ(lines[1].text, QString("duty 0.0 %  T \u2014"));
    EXPECT_EQ(lines[2].text, QString("duty 25.0 %  T 100.0 samples"));
    EXPECT_EQ(lines[7].text, QString("duty 100.0 %  T \u2014"));

    bits.viewer.setMeasurementsShown(false);
    EXPECT_FALSE(bits.viewer.overlay().showsStrip());
}

TEST(PlotViewer, ThePulseAndEdgeFiguresFollowEachAnalogueTraceInItsColour) {
    // AD0 a rectangle (its edges too fast for an edge time), AD1 a ramp up over 10 samples of
    // every 100 and down over 20: 8 and 16 samples of 20 ms from 10 to 90 %.
    ViewedPlot plot([](int n) {
        const int p = n % 100;
        const int ramp = p < 10 ? 20 * p : p < 50 ? 200 : p < 70 ? 200 - 10 * (p - 50) : 0;
        return lab_test::Values(n % 32 < 16 ? 255 : 0, ramp);
    });
    plot.viewer.setMeasurementsShown(true);
    plot.viewer.setPulseMeasurementsShown(true);
    plot.run(PlotMode::Ad01);
    const std::vector<ui::ReadoutLine>& lines = plot.viewer.overlay().stripLines();
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_TRUE(lines[2].text.startsWith("AD0  rms ")) << lines[2].text.toStdString();
    EXPECT_TRUE(lines[2].text.endsWith("rise \u2014  fall \u2014")) << lines[2].text.toStdString();
    EXPECT_TRUE(lines[3].text.endsWith("rise 160.0 ms  fall 320.0 ms"))
        << lines[3].text.toStdString();
    EXPECT_EQ(lines[3].color, QColor(255, 0, 0));

    plot.viewer.setPulseMeasurementsShown(false);
    EXPECT_EQ(plot.viewer.overlay().stripLines().size(), 2U);
}

// The samples drawn nearest to the centre of logical pixel column `x` on a canvas at
// `scale`: a sweep's sample centred on its design pixel, a bit trace's level from its
// sample's design pixel up to the next one's. More than one where they lie as near.
std::vector<int> DrawnUnder(const lab::PlotModeTraits& mode, const lab::PlotView& view, int count,
                            int x, double scale) {
    const double centre = (x + 0.5) / scale;  // in design pixels
    std::vector<int> under;
    if (mode.style == lab::TraceStyle::BitSteps) {
        const auto pixel = static_cast<int>(std::floor(centre));
        int sample = 0;
        for (int i = 0; i < count; ++i)
            if (lab::ViewX(mode, view, i) <= pixel) sample = i;
        under.push_back(sample);
        return under;
    }
    double best = HUGE_VAL;
    for (int i = 0; i < count; ++i) {
        const double distance = std::abs(lab::ViewX(mode, view, i) + 0.5 - centre);
        if (distance < best - 1e-9) {
            best = distance;
            under = {i};
        } else if (std::abs(distance - best) <= 1e-9) {
            under.push_back(i);
        }
    }
    return under;
}

bool Holds(const std::vector<int>& samples, std::optional<int> sample) {
    return sample && std::find(samples.begin(), samples.end(), *sample) != samples.end();
}

TEST(PlotViewer, TheCursorsAndThePointerTakeTheSampleDrawnUnderThePointerAtEveryScale) {
    struct Case {
        PlotMode mode;
        double scale;
        int zoomNotches;  // the wheel turned at x = 400 (logical) before
    };
    const Case cases[] = {
        {PlotMode::Ad0, 0.8, 0},     {PlotMode::Ad0, 1.0, 0},     {PlotMode::Ad0, 1.25, 0},
        {PlotMode::Ad0, 1.5, 0},     {PlotMode::Ad0, 1.6, 0},     {PlotMode::Ad0, 2.0, 0},
        {PlotMode::Ad0, 0.8, 3},     {PlotMode::Ad0, 1.25, 7},    {PlotMode::Ad0, 1.6, 2},
        {PlotMode::Plotter, 0.8, 0}, {PlotMode::Plotter, 1.6, 4}, {PlotMode::Port, 0.8, 0},
        {PlotMode::Port, 1.25, 0},   {PlotMode::Port, 1.6, 5},
    };
    for (const Case& c : cases) {
        ViewedPlot plot(Wavy, c.scale);
        plot.run(c.mode);
        if (c.zoomNotches > 0) plot.wheel({400, 200}, c.zoomNotches);
        const lab::PlotModeTraits& mode = lab::TraitsOf(c.mode);
        const lab::SampleRecord& record = plot.lastCycle.record();
        const auto count = static_cast<int>(record.rows.size());
        const int left = ui::ScaledPixels(lab::kFrameLeft + 1, c.scale);
        const int right = ui::ScaledPixels(lab::kFrameRight - 1, c.scale);
        int misses = 0;
        for (int x = left; x < right; ++x) {
            const std::vector<int> under = DrawnUnder(mode, plot.viewer.view(), count, x, c.scale);
            plot.send(QEvent::MouseMove, {x, 150}, Qt::NoButton);
            const std::vector<ui::ReadoutLine>& hover = plot.viewer.overlay().hoverLines();
            const bool hoverRight = std::any_of(under.begin(), under.end(), [&](int sample) {
                return hover == ui::SampleTexts(record, mode, sample);
            });
            plot.viewer.clearCursors();
            plot.click({x, 150});
            if (!hoverRight || !Holds(under, plot.viewer.cursors().first())) ++misses;
        }
        EXPECT_EQ(misses, 0) << lab::TraitsOf(c.mode).caption << " at " << c.scale << ", "
                             << c.zoomNotches << " notches";
    }
}

TEST(PlotViewer, CursorsOnSamples100And150Are50SamplesApartAtEveryScale) {
    for (const double scale : {0.8, 1.0, 1.25, 1.5, 1.6, 2.0}) {
        ViewedPlot plot(Wavy, scale);
        plot.run(PlotMode::Ad0);
        const auto drawnAt = [scale](int sample) {
            const double centre = lab::SweepX(sample, lab::kTimedStep, lab::kGridLeft) + 0.5;
            return QPoint(static_cast<int>(std::floor(centre * scale)), 150);
        };
        plot.click(drawnAt(100));
        plot.click(drawnAt(150));
        EXPECT_EQ(plot.viewer.cursors().first(), 100) << scale;
        EXPECT_EQ(plot.viewer.cursors().second(), 150) << scale;
        ASSERT_FALSE(plot.viewer.overlay().cursorLines().empty());
        // 20 ms a sample.
        EXPECT_EQ(plot.viewer.overlay().cursorLines()[0].text,
                  QString("t1 2000.0 ms   t2 3000.0 ms   \u0394t 1000.0 ms   1/\u0394t 1 Hz"))
            << scale;
    }
}

TEST(PlotViewer, ASweepSlowerThanItsGridSaysItsRealTimeOverTheCanvas) {
    // 20 ms a sample on the grid; the board takes 30 ms for each answer.
    ViewedPlot slow(Wavy);
    slow.source.takeMillis = 30;
    slow.run(PlotMode::Ad0);
    ASSERT_TRUE(slow.viewer.overlay().showsSweepTime());
    const std::vector<ui::ReadoutLine>& lines = slow.viewer.overlay().sweepTimeLines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].text, QString("This sweep took 14.97 s, the grid shows 9.98 s"));
    // The canvas draws the samples as on time, the text lies over it.
    ViewedPlot onTime(Wavy);
    onTime.run(PlotMode::Ad0);
    EXPECT_FALSE(onTime.viewer.overlay().showsSweepTime());
    EXPECT_EQ(slow.canvas.image(), onTime.canvas.image());
    const QRect text = slow.viewer.overlay().sweepTimeRect();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_NE(slow.shown().copy(text), onTime.shown().copy(text));
    EXPECT_TRUE(QRect(QPoint(0, 0), slow.canvas.size()).contains(text));

    // A sweep on time takes the text away; so does one that begins.
    slow.source.takeMillis = 1;
    slow.run(PlotMode::Ad0);
    EXPECT_FALSE(slow.viewer.overlay().showsSweepTime());
    slow.source.takeMillis = 30;
    slow.source.whileTaking = [&slow](int n) {
        if (n == 10) {
            EXPECT_FALSE(slow.viewer.overlay().showsSweepTime());
        }
    };
    slow.run(PlotMode::Ad0);
    EXPECT_TRUE(slow.viewer.overlay().showsSweepTime());
}

// The keyboard on the plot: a cursor goes to the middle sample of the view when chosen and
// moves a sample (Shift: ten) at a time, the one chosen last (by key or click); + and -
// zoom around it, and a zoomed view follows it and pans with Ctrl.
TEST(PlotViewer, KeysPlaceAndMoveTheCursorsAndZoomAroundThem) {
    ViewedPlot plot(Rect);
    plot.run(PlotMode::Ad0);
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&plot.canvas, key, modifiers);
    };
    const auto x = [&](std::optional<int> index) {
        return lab::ViewX(lab::TraitsOf(PlotMode::Ad0), plot.viewer.view(), *index);
    };
    const lab::PlotCursors& cursors = plot.viewer.cursors();
    struct Step {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::optional<int> first;
        std::optional<int> second;
    };
    // The middle of the frame, x = 451, is nearest to sample 249 in the fixed view.
    const std::vector<Step> steps = {
        {"Right with no cursor sets cursor 1 in the middle", Qt::Key_Right, {}, 249, {}},
        {"Right moves it a sample", Qt::Key_Right, {}, 250, {}},
        {"Shift+Right ten samples", Qt::Key_Right, Qt::ShiftModifier, 260, {}},
        {"Left a sample back", Qt::Key_Left, {}, 259, {}},
        {"2 sets cursor 2 in the middle", Qt::Key_2, {}, 259, 249},
        {"Left now moves cursor 2", Qt::Key_Left, {}, 259, 248},
        {"Shift+Left ten samples back", Qt::Key_Left, Qt::ShiftModifier, 259, 238},
        {"1 chooses cursor 1 and leaves it where it is", Qt::Key_1, {}, 259, 238},
        {"Right moves cursor 1 again", Qt::Key_Right, {}, 260, 238},
        {"Shift+Left stops at the first sample", Qt::Key_Left, Qt::ShiftModifier, 250, 238},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        press(step.key, step.modifiers);
        EXPECT_EQ(cursors.first(), step.first);
        EXPECT_EQ(cursors.second(), step.second);
    }
    for (int i = 0; i < 30; ++i)
        press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(cursors.first(), 0) << "no further than the first sample";
    for (int i = 0; i < 30; ++i)
        press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(cursors.first(), 300);
    ASSERT_EQ(plot.viewer.overlay().cursorLines().size(), 2U);
    EXPECT_EQ(plot.viewer.overlay().cursorLines()[0].text.left(12), QString("t1 6000.0 ms"))
        << "the readout follows the keys";

    // + zooms around the chosen cursor, which stays where it was; - zooms back.
    const int before = x(cursors.first());
    press(Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(plot.viewer.view().zoom, 1.5);
    EXPECT_NEAR(x(cursors.first()), before, 1);
    press(Qt::Key_Minus);
    EXPECT_TRUE(plot.viewer.view().isFixed());
    press(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(plot.viewer.view().isFixed()) << "the whole sweep shows: nothing to pan";

    // Zoomed in, the view follows a cursor that walks out of it, and Ctrl pans.
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(plot.viewer.view().zoom, 1.5 * 1.5 * 1.5 * 1.5);
    for (int i = 0; i < 12; ++i) {
        press(Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_GT(x(cursors.first()), lab::kFrameLeft);
        EXPECT_LT(x(cursors.first()), lab::kFrameRight);
    }
    EXPECT_EQ(cursors.first(), 420);
    const int shift = plot.viewer.view().shift;
    press(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(plot.viewer.view().shift, shift - 88) << "a grid column to the left";
    press(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(plot.viewer.view().shift, shift);
}

// Keys that the plot does not own pass on, and neither zoom nor cursors come where the mode
// has no time axis or no sweep was kept.
TEST(PlotViewer, KeysLeaveAPlotWithoutTimeAxisOrSweepAlone) {
    ViewedPlot empty(Rect);
    QTest::keyClick(&empty.canvas, Qt::Key_1);
    QTest::keyClick(&empty.canvas, Qt::Key_Plus);
    EXPECT_FALSE(empty.viewer.cursors().any());
    EXPECT_TRUE(empty.viewer.view().isFixed());

    ViewedPlot xy(Wavy);
    xy.run(PlotMode::Xy);
    QTest::keyClick(&xy.canvas, Qt::Key_Right);
    QTest::keyClick(&xy.canvas, Qt::Key_2);
    QTest::keyClick(&xy.canvas, Qt::Key_Plus);
    EXPECT_FALSE(xy.viewer.cursors().any());
    EXPECT_TRUE(xy.viewer.view().isFixed());

    // A key the plot does not take goes on to the panel around it.
    ViewedPlot plot(Rect);
    plot.run(PlotMode::Ad0);
    struct KeySpy : QObject {
        std::vector<int> keys;  // the modifiers' own presses among them
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress)
                keys.push_back(static_cast<QKeyEvent*>(event)->key());
            return false;
        }
    } spy;
    plot.panel.installEventFilter(&spy);
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool taken;
    };
    const std::vector<Key> keys = {{Qt::Key_1, Qt::NoModifier, true},
                                   {Qt::Key_Right, Qt::NoModifier, true},
                                   {Qt::Key_Left, Qt::ShiftModifier, true},
                                   {Qt::Key_Left, Qt::ControlModifier, true},
                                   {Qt::Key_Plus, Qt::NoModifier, true},
                                   {Qt::Key_1, Qt::ControlModifier, false},
                                   {Qt::Key_Left, Qt::AltModifier, false},
                                   {Qt::Key_Minus, Qt::AltModifier, false},
                                   {Qt::Key_A, Qt::NoModifier, false},
                                   {Qt::Key_Up, Qt::NoModifier, false},
                                   // Ctrl with them zooms and pans the values.
                                   {Qt::Key_Minus, Qt::ControlModifier, true},
                                   {Qt::Key_Plus, Qt::ControlModifier, true},
                                   {Qt::Key_Up, Qt::ControlModifier, true},
                                   {Qt::Key_Down, Qt::ControlModifier, true}};
    for (const Key& key : keys) {
        spy.keys.clear();
        QTest::keyClick(&plot.canvas, key.key, key.modifiers);
        EXPECT_EQ(std::count(spy.keys.begin(), spy.keys.end(), key.key), key.taken ? 0 : 1)
            << QKeySequence(key.key | key.modifiers).toString().toStdString();
    }
}

}  // namespace

namespace {

// AD1 a triangle over the sweep, twice; AD0 half of it plus 60: a straight transfer curve
// from (60, 0) to (185, 250).
lab::Sample HalfOfTriangle(int n) {
    const int ad1 = n % 250 < 125 ? 2 * (n % 125) : 250 - 2 * (n % 125);
    return lab_test::Values(ad1 / 2 + 60, ad1);
}

int CountOf(const QImage& image, QColor color) {
    int count = 0;
    for (int y = lab::kFrameTop + 1; y < lab::kFrameBottom - 1; ++y)
        for (int x = lab::kFrameLeft + 1; x < lab::kFrameRight - 1; ++x)
            count += image.pixelColor(x, y) == color ? 1 : 0;
    return count;
}

TEST(PlotXyView, ShowsAd0AgainstAd1OverTheCanvasAndLeavesItsPixelsAlone) {
    ViewedPlot plot(HalfOfTriangle);
    plot.run(PlotMode::Ad01);
    const QImage canvasBefore = plot.canvas.image().copy();
    ASSERT_GT(CountOf(plot.shown(), Qt::red), 100);  // AD1's trace in time

    plot.viewer.setXyShown(true);
    const QImage shown = plot.shown();
    EXPECT_EQ(plot.canvas.image(), canvasBefore);
    EXPECT_TRUE(plot.viewer.xyCanvas().isVisible());
    EXPECT_EQ(CountOf(shown, Qt::red), 0);  // the time view lies under it
    for (const int ad1 : {0, 40, 124, 200, 250}) {
        const QPoint onCurve(lab::XyX(ad1), lab::ValueY(ad1 / 2 + 60));
        EXPECT_EQ(shown.pixelColor(onCurve), QColor(Qt::black)) << ad1;
        // Off the curve, above and below it, the paper shows (away from the grid's lines).
        for (const int off : {-6, 6}) {
            const QPoint beside(onCurve.x(), onCurve.y() + off);
            if ((beside.y() - lab::kGridTop) % lab::kGridRowHeight == 0) continue;
            EXPECT_EQ(shown.pixelColor(beside), QColor(Qt::white)) << ad1 << " " << off;
        }
    }
    // Where the time view drew AD0's peak, the XY view has paper.
    const int peak = 125;
    EXPECT_EQ(canvasBefore.pixelColor(lab::SweepX(peak, lab::kTimedStep, 13), lab::ValueY(185)),
              QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(lab::SweepX(peak, lab::kTimedStep, 13), lab::ValueY(185)),
              QColor(Qt::white));

    plot.viewer.setXyShown(false);
    EXPECT_FALSE(plot.viewer.xyCanvas().isVisible());
    EXPECT_GT(CountOf(plot.shown(), Qt::red), 100);
}

TEST(PlotXyView, ThePointerReadsThePairNearestToIt) {
    ViewedPlot plot(HalfOfTriangle);
    plot.run(PlotMode::Ad01);
    plot.viewer.setXyShown(true);
    plot.send(QEvent::MouseMove, {lab::XyX(100), lab::ValueY(110) + 1});
    const std::vector<ui::ReadoutLine>& lines = plot.viewer.overlay().hoverLines();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[1].text, QStringLiteral("AD0 110"));
    EXPECT_EQ(lines[2].text, QStringLiteral("AD1 100"));
    // A click places no cursor on a view without time.
    plot.click({lab::XyX(100), lab::ValueY(110)});
    EXPECT_FALSE(plot.viewer.cursors().any());
}

// Only "AD0/1" has pairs: the view stays hidden over other modes, and a run of one hides it.
TEST(PlotXyView, OtherModesShowNoXyView) {
    ViewedPlot plot(HalfOfTriangle);
    ViewedPlot plain(HalfOfTriangle);
    plot.viewer.setXyShown(true);
    for (const PlotMode mode : {PlotMode::Ad0, PlotMode::Ad012, PlotMode::Port}) {
        plot.run(PlotMode::Ad01);
        plain.run(PlotMode::Ad01);
        EXPECT_TRUE(plot.viewer.xyCanvas().isVisible());
        plot.run(mode);
        plain.run(mode);
        EXPECT_FALSE(plot.viewer.xyCanvas().isVisible()) << lab::TraitsOf(mode).caption;
        EXPECT_EQ(plot.shown(), plain.shown()) << lab::TraitsOf(mode).caption;
    }
}

}  // namespace

namespace {

// A small signal: 120 with a sine of 3 counts on it, 100 samples a period.
lab::Sample Small(int n) {
    return lab_test::Values(static_cast<int>(std::lround(120 + 3 * std::sin(n * 2 * M_PI / 100))),
                            static_cast<int>(std::lround(60 + 2 * std::cos(n * 2 * M_PI / 100))));
}

void Wheel(ViewedPlot& plot, QPoint at, int notches, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(at, plot.canvas.mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&plot.canvas, &event);
}

// The rows of column x where the picture is black, inside the frame.
std::vector<int> BlackRows(const QImage& picture, int x) {
    std::vector<int> rows;
    for (int y = lab::kFrameTop + 1; y < lab::kFrameBottom - 1; ++y)
        if (picture.pixelColor(x, y) == QColor(Qt::black)) rows.push_back(y);
    return rows;
}

// The picture's rows above and below the frame, as one image each.
std::pair<QImage, QImage> OutsideRows(const QImage& picture) {
    return {
        picture.copy(0, 0, picture.width(), lab::kFrameTop),
        picture.copy(0, lab::kFrameBottom, picture.width(), picture.height() - lab::kFrameBottom)};
}

TEST(PlotValueZoom, CtrlAndTheWheelZoomTheValuesAroundThePointerOverTheCanvas) {
    ViewedPlot plot(Small);
    plot.run(PlotMode::Ad0);
    const QImage canvasBefore = plot.canvas.image().copy();
    const QImage shownBefore = plot.shown();
    const QPoint pointer(400, lab::ValueY(121));
    const double countsAtPointer = lab::CountsAtViewY({}, pointer.y());

    Wheel(plot, pointer, 12, Qt::ControlModifier);
    plot.leave();
    const lab::ValueView values = plot.viewer.view().values;
    EXPECT_NEAR(values.zoom, std::pow(1.25, 12), 1e-9);
    EXPECT_NEAR(lab::CountsAtViewY(values, pointer.y()), countsAtPointer, 1e-9);
    EXPECT_TRUE(plot.viewer.view().timeFixed());  // the time axis stays
    EXPECT_EQ(plot.canvas.image(), canvasBefore);
    const QImage zoomed = plot.shown();
    // Each sample's value where the zoomed axis puts it: 3 counts now span far more rows.
    for (const int index : {0, 25, 50, 75, 130, 499}) {
        const lab::SampleRow& row = plot.lastCycle.record().rows[static_cast<std::size_t>(index)];
        const QPoint at(lab::SweepX(index, lab::kTimedStep, lab::kGridLeft),
                        lab::ViewValueY(values, row.traces[0]));
        EXPECT_EQ(zoomed.pixelColor(at), QColor(Qt::black)) << index;
    }
    int before = 0;
    int after = 0;
    for (int x = lab::kGridLeft; x < 880; ++x) {
        before = std::max(before, static_cast<int>(BlackRows(shownBefore, x).size()));
        after = std::max(after, static_cast<int>(BlackRows(zoomed, x).size()));
    }
    EXPECT_GT(after, 3 * before);
    // What reaches beyond the frame is cut off at it.
    EXPECT_EQ(OutsideRows(zoomed), OutsideRows(shownBefore));

    // The pointer's mark stands on the zoomed trace; the readout keeps the sample's counts.
    plot.send(QEvent::MouseMove, ViewedPlot::AtSample(50));
    const std::optional<QPoint> mark = plot.viewer.overlay().hoverMark();
    ASSERT_TRUE(mark.has_value());
    const int value50 = plot.lastCycle.record().rows[50].traces[0];
    EXPECT_EQ(mark->y(), lab::ViewValueY(values, value50));
    EXPECT_EQ(plot.viewer.overlay().hoverLines().at(1).text, QStringLiteral("AD0 %1").arg(value50));
    plot.leave();

    // Ctrl with the wheel the other way goes back to the whole axis, pixel for pixel.
    Wheel(plot, pointer, -12, Qt::ControlModifier);
    plot.leave();  // the wheel shows the value under the pointer
    EXPECT_TRUE(plot.viewer.view().isFixed());
    EXPECT_EQ(plot.shown(), shownBefore);
}

TEST(PlotValueZoom, ShiftWheelKeysAndADragPanTheValuesAndResetReturnsToTheLiveDrawing) {
    ViewedPlot plot(Small);
    plot.run(PlotMode::Ad01);
    const QImage shownBefore = plot.shown();
    Wheel(plot, {400, 200}, 8, Qt::ControlModifier);
    const lab::ValueView zoomed = plot.viewer.view().values;
    ASSERT_GT(zoomed.zoom, 5);
    const auto lowAfter = [&](double dy) { return lab::ValuesPannedBy(zoomed, dy).low; };

    struct Case {
        const char* what;
        std::function<void()> act;
        double dy;  // the pan it stands for, in pixels down
    };
    const std::vector<Case> cases = {
        {"Shift and the wheel up",
         [&] {
             Wheel(plot, {400, 200}, 1, Qt::ShiftModifier);
         },
         36},
        {"Shift and the wheel down",
         [&] {
             Wheel(plot, {400, 200}, -2, Qt::ShiftModifier);
         },
         -72},
        {"Ctrl+Up", [&] { QTest::keyClick(&plot.canvas, Qt::Key_Up, Qt::ControlModifier); }, 36},
        {"Ctrl+Down", [&] { QTest::keyClick(&plot.canvas, Qt::Key_Down, Qt::ControlModifier); },
         -36},
        {"a drag 30 pixels down",
         [&] {
             plot.send(QEvent::MouseButtonPress, {300, 150}, Qt::LeftButton, Qt::LeftButton);
             plot.send(QEvent::MouseMove, {300, 165}, Qt::NoButton, Qt::LeftButton);
             plot.send(QEvent::MouseMove, {300, 180}, Qt::NoButton, Qt::LeftButton);
             plot.send(QEvent::MouseButtonRelease, {300, 180});
         },
         30},
    };
    for (const Case& c : cases) {
        plot.viewer.resetView();
        Wheel(plot, {400, 200}, 8, Qt::ControlModifier);
        ASSERT_EQ(plot.viewer.view().values, zoomed) << c.what;
        c.act();
        EXPECT_NEAR(plot.viewer.view().values.low, lowAfter(c.dy), 1e-9) << c.what;
        EXPECT_EQ(plot.viewer.view().values.zoom, zoomed.zoom) << c.what;
        EXPECT_FALSE(plot.viewer.cursors().any()) << c.what;  // a drag is no click
    }
    plot.viewer.resetView();
    plot.leave();  // the wheel shows the value under the pointer
    EXPECT_TRUE(plot.viewer.view().isFixed());
    EXPECT_EQ(plot.shown(), shownBefore);
}

// A sine over the whole axis, zoomed, runs out of the frame at its top and bottom: the view
// cuts it off there, and the frame's edges stay, at every zoom.
TEST(PlotValueZoom, WhatReachesBeyondTheFrameIsCutOffAtIt) {
    ViewedPlot plot(Wavy);
    plot.run(PlotMode::Ad01);
    const QImage shownBefore = plot.shown();
    for (const int notches : {1, 4, 10, 20}) {
        plot.viewer.resetView();
        Wheel(plot, {400, 190}, notches, Qt::ControlModifier);
        plot.leave();
        ASSERT_FALSE(plot.viewer.view().values.isFixed()) << notches;
        const QImage zoomed = plot.shown();
        EXPECT_EQ(OutsideRows(zoomed), OutsideRows(shownBefore)) << notches;
        for (int x = lab::kFrameLeft; x < lab::kFrameRight; ++x) {
            EXPECT_EQ(zoomed.pixelColor(x, lab::kFrameTop), QColor(Qt::black)) << x;
            EXPECT_EQ(zoomed.pixelColor(x, lab::kFrameBottom - 1), QColor(Qt::black)) << x;
        }
    }
}

// The value axis zooms in the modes that ask for each sample, and only between sweeps.
TEST(PlotValueZoom, OnlyTheAskingModesZoomTheirValuesAndNotWhileASweepRuns) {
    struct Case {
        PlotMode mode;
        bool zooms;
    };
    for (const Case& c :
         {Case{PlotMode::Ad0, true}, Case{PlotMode::Ad1, true}, Case{PlotMode::Ad01, true},
          Case{PlotMode::Ad012, true}, Case{PlotMode::Port, true}, Case{PlotMode::Plotter, false},
          Case{PlotMode::Plotter2, false}, Case{PlotMode::Bits, false},
          Case{PlotMode::Xy, false}}) {
        ViewedPlot plot(Wavy);
        plot.run(c.mode);
        Wheel(plot, {400, 200}, 3, Qt::ControlModifier);
        EXPECT_EQ(!plot.viewer.view().values.isFixed(), c.zooms) << lab::TraitsOf(c.mode).caption;
    }
    ViewedPlot running(Wavy);
    running.run(PlotMode::Ad0);
    running.viewer.runBegins();
    Wheel(running, {400, 200}, 3, Qt::ControlModifier);
    EXPECT_TRUE(running.viewer.view().isFixed());
    running.viewer.runEnds();
}

// The bit traces of "Port 0...7" stretch about the zero line: bit 0's step grows with the zoom.
TEST(PlotValueZoom, PortsBitTracesStretch) {
    ViewedPlot plot(Rect);
    plot.run(PlotMode::Port);
    Wheel(plot, {400, lab::kValueBaseY}, 4, Qt::ControlModifier);
    const lab::ValueView values = plot.viewer.view().values;
    ASSERT_FALSE(values.isFixed());
    const QImage zoomed = plot.shown();
    // Rect is 255 for 16 samples, then 0: bit 0 high at sample 5, low at sample 20.
    const int high = lab::ViewBitY(values, 0, 1);
    const int low = lab::ViewBitY(values, 0, 0);
    EXPECT_GT(low - high, lab::kBitRise);
    EXPECT_EQ(zoomed.pixelColor(lab::SweepX(5, lab::kTimedStep, lab::kGridLeft), high),
              QColor(Qt::black));
    ASSERT_LT(low, lab::kFrameBottom - 1);
    EXPECT_EQ(zoomed.pixelColor(lab::SweepX(20, lab::kTimedStep, lab::kGridLeft), low),
              QColor(Qt::black));
}

}  // namespace
