// SPDX-License-Identifier: GPL-3.0-or-later
// The value axis zoomed and panned: where counts land, what stays under the pointer, how far
// the view reaches, and a kept sweep drawn in it.

#include "lab/value_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "lab/kept_sweep_drawing.h"
#include "lab/plot_fakes.h"
#include "lab/plot_geometry.h"
#include "lab/plot_view.h"
#include "lab/value_scale.h"

namespace {

using lab::ValueView;

TEST(ValueView, TheFixedViewIsThePlotsOwnMapping) {
    const ValueView fixed;
    for (int value = 0; value <= lab::kMaxCount; ++value) {
        EXPECT_EQ(lab::ViewValueY(fixed, value), lab::ValueY(value)) << value;
        EXPECT_NEAR(lab::CountsAtViewY(fixed, lab::ValueY(value)), value, 0.5) << value;
        for (int bit = 0; bit < 8; ++bit)
            EXPECT_EQ(lab::ViewBitY(fixed, bit, value), lab::BitY(bit, value)) << value;
    }
    EXPECT_EQ(fixed.lowCounts(), 0);
    EXPECT_EQ(fixed.highCounts(), lab::kMaxCount);
}

TEST(ValueView, AZoomedViewSpreadsItsStretchOverTheWholeAxis) {
    struct Case {
        ValueView view;
        double counts;
        double y;
    };
    const std::vector<Case> cases = {
        {{2, 100}, 100, 368},        // the stretch's low end on the zero line
        {{2, 100}, 227.5, 11},       // its high end at the top
        {{2, 100}, 163.75, 189.5},   // its middle in the middle
        {{5, 0}, 51, 11},            // 0 to 51 over the axis
        {{25, 120}, 130.2, 11},      // 10.2 counts over 357 pixels: 35 a count
        {{25, 120}, 121, 368 - 35},  //
        {{25, 120}, 119, 368 + 35},  // below the stretch: under the frame
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(lab::ViewValueYAt(c.view, c.counts), c.y, 1e-9)
            << c.view.zoom << " " << c.view.low << " " << c.counts;
        EXPECT_NEAR(lab::CountsAtViewY(c.view, c.y), c.counts, 1e-9) << c.counts;
    }
    EXPECT_NEAR(ValueView({2, 100}).highCounts(), 227.5, 1e-9);
    // Bit traces stretch about the same zero line: bit 0's level at 1 lies 22 pixels above
    // its base line, 44 at twice the zoom.
    const ValueView twice{2, 0};
    EXPECT_EQ(lab::ViewBitY(twice, 0, 0) - lab::ViewBitY(twice, 0, 1), 2 * lab::kBitRise);
}

TEST(ValueView, ZoomKeepsTheCountUnderThePointerAndStaysWithinTheAxis) {
    struct Case {
        const char* what;
        ValueView from;
        double factor;
        double pointerY;
        ValueView expected;
    };
    const std::vector<Case> cases = {
        {"in around the zero line", {}, 5, 368, {5, 0}},
        {"in around the top", {}, 5, 11, {5, 204}},
        {"in around the middle", {}, 2, 189.5, {2, 63.75}},
        {"in beyond the limit", {10, 50}, 10, 368, {lab::kMaxValueZoom, 50}},
        {"out to the whole axis", {4, 200}, 0.1, 100, {}},
        // Out near the top end: the stretch may not reach beyond 255.
        {"out against the top", {4, 190}, 0.5, 368, {2, 127.5}},
    };
    for (const Case& c : cases) {
        const ValueView zoomed = lab::ValuesZoomedAround(c.from, c.factor, c.pointerY);
        EXPECT_NEAR(zoomed.zoom, c.expected.zoom, 1e-9) << c.what;
        EXPECT_NEAR(zoomed.low, c.expected.low, 1e-9) << c.what;
        EXPECT_LE(zoomed.highCounts(), lab::kMaxCount + 1e-9) << c.what;
    }
    const ValueView in = lab::ValuesZoomedAround({}, 3, 200);
    EXPECT_NEAR(lab::CountsAtViewY(in, 200), lab::CountsAtViewY({}, 200), 1e-9);
}

TEST(ValueView, PanningMovesTheStretchAsFarAsTheAxisReaches) {
    struct Case {
        const char* what;
        ValueView from;
        double dy;  // pixels dragged down
        double low;
    };
    const std::vector<Case> cases = {
        {"down shows higher counts", {2, 50}, 28, 60},
        {"up shows lower counts", {2, 50}, -28, 40},
        {"not below 0", {2, 50}, -1000, 0},
        {"not above 255", {2, 50}, 1000, 127.5},
        {"the fixed view stays", {}, 50, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(lab::ValuesPannedBy(c.from, c.dy).low, c.low, 1e-9) << c.what;
}

// A kept sweep drawn with its value axis zoomed: the same calls as in the fixed view, each y
// where the view puts its value; x stays.
TEST(ValueView, AKeptSweepDrawsItsValuesWhereTheViewPutsThem) {
    lab_test::PlotBench bench;
    bench.source.values = [](int n) { return lab_test::Values(100 + n % 5, 10 + n % 3); };
    bench.run(lab::PlotMode::Ad01);
    const lab::SampleRecord& record = bench.lastCycle.record();
    lab_test::RecordingSurface fixed;
    lab::DrawKeptSweep(record, {}, fixed);
    lab_test::RecordingSurface zoomed;
    lab::PlotView view;
    view.values = {10, 98};
    lab::DrawKeptSweep(record, view, zoomed);
    ASSERT_EQ(fixed.calls.size(), zoomed.calls.size());
    const auto yOf = [](const std::string& call) {
        return std::stoi(call.substr(call.find(',') + 1));
    };
    // The trace's calls follow its pen; the grid's before it stay as they are.
    const auto pen = std::find(fixed.calls.begin(), fixed.calls.end(), "width 3");
    ASSERT_NE(pen, fixed.calls.end());
    const auto firstTraceCall = static_cast<std::size_t>(pen - fixed.calls.begin());
    int mapped = 0;
    for (std::size_t i = 0; i < fixed.calls.size(); ++i) {
        const std::string& before = fixed.calls[i];
        const std::string& after = zoomed.calls[i];
        const bool traceCall =
            i > firstTraceCall && (before.starts_with("move ") || before.starts_with("line "));
        if (!traceCall) {
            EXPECT_EQ(after, before) << i;
            continue;
        }
        EXPECT_EQ(after.substr(0, after.find(',')), before.substr(0, before.find(','))) << i;
        const int value = static_cast<int>(std::lround(lab::CountsAtViewY({}, yOf(before))));
        EXPECT_EQ(yOf(after), lab::ViewValueY(view.values, value)) << i;
        ++mapped;
    }
    EXPECT_GT(mapped, 1900);  // two calls for each of two traces' 499 segments
}

}  // namespace
