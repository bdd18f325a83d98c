// SPDX-License-Identifier: GPL-3.0-or-later
// A kept sweep drawn again, fixed or zoomed: the fixed view repeats the live sweep's drawing
// call for call; zoom and pan keep to their bounds.

#include "lab/plot_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lab/kept_sweep_drawing.h"
#include "lab/plot_fakes.h"
#include "lab/plot_geometry.h"

namespace {

using lab::PlotMode;

// Values that move every trace and every bit.
lab::Sample Wavy(int n) {
    return lab_test::Values((n * 7) % 256, (n * 13 + 40) % 256, (255 - n * 3 % 256));
}

TEST(KeptSweepDrawing, TheFixedViewDrawsWhatTheSweepDrew) {
    for (PlotMode mode : lab::kAllPlotModes) {
        lab_test::PlotBench bench;
        bench.source.values = Wavy;
        bench.run(mode);
        lab_test::RecordingSurface again;
        lab::DrawKeptSweep(bench.lastCycle.record(), {}, again);
        EXPECT_EQ(again.calls, bench.surface.calls) << lab::TraitsOf(mode).caption;
    }
}

TEST(KeptSweepDrawing, AStoppedSweepDrawsItsKeptSamplesOnly) {
    lab_test::PlotBench bench;
    bench.sampleTime = "1";
    bench.source.values = Wavy;
    bench.source.whileTaking = [&](int n) {
        if (n == 40) bench.stopRequested = true;
    };
    bench.run(PlotMode::Ad01);
    lab_test::RecordingSurface again;
    lab::DrawKeptSweep(bench.lastCycle.record(), {}, again);
    EXPECT_EQ(again.calls, bench.surface.calls);
}

TEST(PlotView, ZoomStaysBetweenOneAndTwentyFiveAndKeepsThePointedSampleInPlace) {
    const lab::PlotModeTraits& ad0 = lab::TraitsOf(PlotMode::Ad0);
    lab::PlotView view;
    for (int notch = 0; notch < 40; ++notch)
        view = lab::ZoomedAround(ad0, view, 1.25, 400);
    EXPECT_DOUBLE_EQ(view.zoom, lab::kMaxZoom);
    for (int notch = 0; notch < 60; ++notch)
        view = lab::ZoomedAround(ad0, view, 0.8, 400);
    EXPECT_EQ(view, lab::PlotView{});

    // Sample 200 lies at x = R(352) + 12 = 364; zoomed around it, it stays within a pixel.
    lab::SampleRecord sweep;
    sweep.rows.resize(500);
    for (double factor : {1.25, 2.0, 5.0, 25.0}) {
        const lab::PlotView zoomed = lab::ZoomedAround(ad0, {}, factor, 364);
        EXPECT_NEAR(lab::ViewX(ad0, zoomed, 200), 364, 1) << factor;
        EXPECT_EQ(lab::NearestSample(sweep, ad0, zoomed, 364, 0), 200) << factor;
    }
}

TEST(PlotView, PanningStopsWhereTheSweepEnds) {
    const lab::PlotModeTraits& ad0 = lab::TraitsOf(PlotMode::Ad0);
    const lab::PlotView zoomed = lab::ZoomedAround(ad0, {}, 4, 12);
    EXPECT_EQ(zoomed.shift, 0);
    EXPECT_EQ(lab::PannedBy(ad0, zoomed, 50).shift, 0);  // the sweep's start stays at the left
    const lab::PlotView end = lab::PannedBy(ad0, zoomed, -100000);
    // Sample 499 lands where the fixed view draws it.
    EXPECT_EQ(lab::ViewX(ad0, end, 499), lab::SweepX(499, ad0.step, ad0.xOffset));
    EXPECT_EQ(lab::PannedBy(ad0, {}, -50), lab::PlotView{});  // nothing to pan unzoomed
}

TEST(PlotView, XyIsNeitherZoomedNorPannedAndItsNearestSampleIsInThePlane) {
    const lab::PlotModeTraits& xy = lab::TraitsOf(PlotMode::Xy);
    EXPECT_EQ(lab::ZoomedAround(xy, {}, 5, 300), lab::PlotView{});
    lab::SampleRecord record;
    for (int i = 0; i < 3; ++i) {
        lab::SampleRow row;
        row.index = i;
        row.traces = {100 * i, 50 + 60 * i};  // y, x
        record.rows.push_back(row);
    }
    EXPECT_EQ(lab::NearestSample(record, xy, {}, lab::XyX(110), lab::ValueY(100)), 1);
    EXPECT_EQ(lab::NearestSample(record, xy, {}, lab::XyX(255), lab::ValueY(0)), 2);
}

TEST(KeptSweepDrawing, AZoomedViewDrawsTheSamplesInTheFrameAndOneEitherSide) {
    lab_test::PlotBench bench;
    bench.source.values = Wavy;
    bench.run(PlotMode::Ad0);
    const lab::PlotModeTraits& ad0 = lab::TraitsOf(PlotMode::Ad0);
    const lab::PlotView view = lab::PannedBy(ad0, lab::ZoomedAround(ad0, {}, 10, 12), -2000);
    lab_test::RecordingSurface zoomed;
    lab::DrawKeptSweep(bench.lastCycle.record(), view, zoomed);
    // The trace's lines: those after the grid, once the trace's pen is chosen.
    const std::vector<std::string> calls = zoomed.sinceLastFrame();
    const auto trace = std::find(calls.begin(), calls.end(), "width 3");
    ASSERT_NE(trace, calls.end());
    int lines = 0;
    for (const std::string& call : std::vector<std::string>(trace, calls.end())) {
        if (call.rfind("line ", 0) != 0) continue;
        ++lines;
        const int x = std::stoi(call.substr(5));
        EXPECT_GT(x, lab::kFrameLeft - 20);
        EXPECT_LT(x, lab::kFrameRight + 20);
    }
    // 880 pixels at 17.6 pixels a sample: about 50 samples.
    EXPECT_GT(lines, 45);
    EXPECT_LT(lines, 55);
}

}  // namespace
