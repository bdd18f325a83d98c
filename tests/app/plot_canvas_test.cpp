// SPDX-License-Identifier: GPL-3.0-or-later
// The plot canvas: the frame and grid at the plot area's pixel coordinates, each mode's
// traces where the values put them, sharp lines at other scales, and a plot that outlives
// repaints; then "Save picture..." and "Save samples...".

#include "app/ui/plot_canvas.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "lab/plot_fakes.h"
#include "lab/plot_geometry.h"
#include "lab/plot_run.h"
#include "lab/raster.h"

namespace {

using lab::PlotMode;
using lab_test::Values;

const QColor kTransparent(0, 0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlackPixel(0, 0, 0);
const QColor kGreenPixel(0, 128, 0);
const QColor kRedPixel(255, 0, 0);

constexpr int kVerticals[9] = {100, 188, 276, 364, 452, 540, 628, 716, 804};
constexpr int kHorizontals[9] = {47, 83, 119, 155, 191, 227, 263, 299, 335};

QColor PixelAt(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// A run of `mode` drawn on a canvas at scale 1, its samples from `values`.
class CanvasRun {
  public:
    explicit CanvasRun(std::function<lab::Sample(int)> values, double scale = 1.0)
        : canvas(nullptr, scale) {
        source.values = std::move(values);
    }

    const QImage& run(PlotMode mode) {
        lab::RunPlot(mode, source, context);
        return canvas.image();
    }

    ui::PlotCanvas canvas;
    lab_test::FakeClock clock;
    lab_test::ScriptedSource source{clock};
    bool stopRequested = false;
    bool windowClosing = false;
    editor::DataTable dataTable{};
    lab::LastCycle lastCycle;
    lab::PlotContext context{.surface = canvas,
                             .window = {.stopOutputTimer = [] {},
                                        .stopReadoutTimer = [] {},
                                        .repeatTimeText = [] { return std::string("0"); },
                                        .sampleTimeText = [] { return std::string("0"); }},
                             .stopRequested = stopRequested,
                             .windowClosing = windowClosing,
                             .dataTable = dataTable,
                             .lastCycle = lastCycle,
                             .clock = clock};
};

TEST(PlotCanvas, RasterDrawsTheFrameAndTheGridAtTheirPixels) {
    ui::PlotCanvas canvas(nullptr, 1.0);
    lab::Raster(canvas);
    const QImage& image = canvas.image();
    ASSERT_EQ(image.size(), QSize(903, 378));
    struct Case {
        const char* what;
        int x;
        int y;
        QColor color;
    };
    std::vector<Case> cases = {
        {"frame top left", 10, 10, kBlackPixel},
        {"frame top right", 891, 10, kBlackPixel},
        {"frame bottom left", 10, 369, kBlackPixel},
        {"frame bottom right", 891, 369, kBlackPixel},
        {"frame left edge", 10, 200, kBlackPixel},
        {"frame right edge", 891, 200, kBlackPixel},
        {"inside", 50, 30, kWhite},
        {"gap left of the rows", 11, 47, kWhite},
        {"row end", 890, 47, kGreenPixel},
        {"column top", 100, 11, kGreenPixel},
        {"column bottom", 100, 368, kGreenPixel},
        {"outside left", 5, 200, kTransparent},
        {"outside right", 892, 200, kTransparent},
        {"outside below", 400, 370, kTransparent},
    };
    for (int x : kVerticals)
        cases.push_back({"vertical grid line", x, 200, kGreenPixel});
    for (int y : kHorizontals)
        cases.push_back({"horizontal grid line", 450, y, kGreenPixel});
    for (const Case& c : cases)
        EXPECT_EQ(PixelAt(image, c.x, c.y), c.color) << c.what << " at " << c.x << "," << c.y;
}

// The runs of grid green along a row or a column of the image: where each starts and how
// many pixels it spans. Any colour other than the plot's own counts as blurred.
struct GreenRuns {
    std::vector<int> starts;
    std::vector<int> lengths;
    bool blurred = false;
};

GreenRuns GreenRunsAlong(const QImage& image, bool alongRow, int at) {
    const std::set<QRgb> plotColors = {kWhite.rgba(), kBlackPixel.rgba(), kGreenPixel.rgba(),
                                       kTransparent.rgba()};
    GreenRuns runs;
    const int length = alongRow ? image.width() : image.height();
    for (int i = 0; i < length; ++i) {
        const QColor pixel = alongRow ? image.pixelColor(i, at) : image.pixelColor(at, i);
        if (plotColors.count(pixel.rgba()) == 0) runs.blurred = true;
        if (pixel != kGreenPixel) continue;
        if (!runs.starts.empty() && runs.starts.back() + runs.lengths.back() == i) {
            ++runs.lengths.back();
        } else {
            runs.starts.push_back(i);
            runs.lengths.push_back(1);
        }
    }
    return runs;
}

TEST(PlotCanvas, EveryGridLineStaysSharpAtEveryScale) {
    struct Case {
        double scale;   // 0.8 at 96 dpi, 1.6 at 192 dpi
        int lineWidth;  // real pixels; at 1.6 design pixels alternate between 1 and 2
    };
    for (const Case& c : std::vector<Case>{{0.8, 1}, {1.0, 1}, {1.25, 1}, {1.6, 1}, {2.0, 2}}) {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        ui::PlotCanvas canvas(nullptr, c.scale);
        lab::Raster(canvas);
        const QImage& image = canvas.image();
        EXPECT_EQ(image.width(), qRound(903 * c.scale));
        const GreenRuns columns = GreenRunsAlong(image, true, qRound(200 * c.scale));
        const GreenRuns rows = GreenRunsAlong(image, false, qRound(450 * c.scale));
        ASSERT_EQ(columns.starts.size(), 9u);
        ASSERT_EQ(rows.starts.size(), 9u);
        EXPECT_FALSE(columns.blurred);
        EXPECT_FALSE(rows.blurred);
        for (std::size_t i = 0; i < 9; ++i) {
            EXPECT_NEAR(columns.starts[i], kVerticals[i] * c.scale, 1.0) << "column " << i;
            EXPECT_NEAR(rows.starts[i], kHorizontals[i] * c.scale, 1.0) << "row " << i;
            EXPECT_GE(columns.lengths[i], c.lineWidth) << "column " << i;
            EXPECT_LE(columns.lengths[i], c.lineWidth + 1) << "column " << i;
            EXPECT_GE(rows.lengths[i], c.lineWidth) << "row " << i;
            EXPECT_LE(rows.lengths[i], c.lineWidth + 1) << "row " << i;
        }
    }
}

TEST(PlotCanvas, PlotterOfAConstant100DrawsY228FromX12To888) {
    CanvasRun run([](int) { return Values(100); });
    const QImage& image = run.run(PlotMode::Plotter);
    for (int x = 12; x <= 888; ++x) {
        ASSERT_EQ(PixelAt(image, x, 228), kBlackPixel) << "x " << x;
        ASSERT_EQ(PixelAt(image, x, 227), kBlackPixel) << "x " << x;  // a pen 3 pixels wide
        ASSERT_EQ(PixelAt(image, x, 229), kBlackPixel) << "x " << x;
    }
    EXPECT_EQ(PixelAt(image, 890, 228), kWhite);  // samples 250 to 255 are not drawn
    EXPECT_EQ(PixelAt(image, 450, 225), kWhite);
}

TEST(PlotCanvas, XyPairsLandInTheCorners) {
    CanvasRun run([](int n) { return n % 2 == 0 ? Values(255, 0) : Values(0, 255); });
    const QImage& image = run.run(PlotMode::Xy);
    EXPECT_EQ(PixelAt(image, 13, 11), kBlackPixel);
    EXPECT_EQ(PixelAt(image, 890, 368), kBlackPixel);
    EXPECT_EQ(PixelAt(image, 451, 189), kBlackPixel);  // on the diagonal between them
    EXPECT_EQ(PixelAt(image, 13, 368), kWhite);
}

TEST(PlotCanvas, BitsOneThenZeroDropsTheBit0TraceAtX16) {
    CanvasRun run([](int n) { return Values(n == 0 ? 1 : 0); });
    const QImage& image = run.run(PlotMode::Bits);
    for (int x = 12; x < 16; ++x)
        EXPECT_EQ(PixelAt(image, x, 345), kBlackPixel) << "x " << x;
    for (int y = 345; y <= 367; ++y)
        EXPECT_EQ(PixelAt(image, 16, y), kBlackPixel) << "y " << y;
    for (int x = 17; x <= 887; x += 10)
        EXPECT_EQ(PixelAt(image, x, 367), kBlackPixel) << "x " << x;
    EXPECT_EQ(PixelAt(image, 17, 345), kWhite);
    EXPECT_EQ(PixelAt(image, 889, 367), kWhite);  // the traces end at x = 888
    for (int bit = 1; bit < 8; ++bit) {
        EXPECT_EQ(PixelAt(image, 14, lab::BitBaseY(bit)), kBlackPixel) << "bit " << bit;
        EXPECT_EQ(PixelAt(image, 14, lab::BitBaseY(bit) - 22), kWhite) << "bit " << bit;
    }
}

TEST(PlotCanvas, PortWith128RunsTheBit7TraceAtY95ToX892) {
    CanvasRun run([](int) { return Values(128); });
    const QImage& image = run.run(PlotMode::Port);
    for (int x = 12; x <= 891; ++x)
        ASSERT_EQ(PixelAt(image, x, 95), kBlackPixel) << "x " << x;
    EXPECT_EQ(PixelAt(image, 400, 117), kWhite);       // bit 7's base line stays empty
    EXPECT_EQ(PixelAt(image, 400, 332), kBlackPixel);  // bit 1 at its base line
}

TEST(PlotCanvas, AnalogTracesInBlackRedGreenAndThePenLeftBlack) {
    struct Case {
        PlotMode mode;
        std::vector<QColor> traces;
    };
    const std::vector<Case> cases = {
        {PlotMode::Ad01, {kBlackPixel, kRedPixel}},
        {PlotMode::Ad012, {kBlackPixel, kRedPixel, kGreenPixel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(lab::TraitsOf(c.mode).caption));
        CanvasRun run([](int) { return Values(10, 20, 30); });
        run.run(c.mode);
        const int ys[3] = {354, 340, 326};
        for (std::size_t trace = 0; trace < c.traces.size(); ++trace)
            EXPECT_EQ(PixelAt(run.canvas.image(), 450, ys[trace]), c.traces[trace])
                << "trace " << trace;
        // What is drawn next is drawn in black.
        run.canvas.moveTo(100, 60);
        run.canvas.lineTo(200, 60);
        EXPECT_EQ(PixelAt(run.canvas.image(), 150, 60), kBlackPixel);
    }
}

// The real pixels of the band a bit trace can take, between its high level and its base
// line, that the canvas painted black; from each black pixel of the trace's left end, the
// black pixels reached by steps to a neighbour (not across a corner) within the band.
struct TraceBand {
    QRect rows;  // real pixels
    std::vector<std::vector<bool>> black;

    TraceBand(const QImage& image, int bit, double scale) {
        const int top = static_cast<int>((lab::BitBaseY(bit) - lab::kBitRise) * scale) - 1;
        const int bottom = static_cast<int>((lab::BitBaseY(bit) + 1) * scale) + 1;
        rows = QRect(0, top, image.width(), bottom - top + 1);
        black.assign(static_cast<std::size_t>(rows.height()),
                     std::vector<bool>(static_cast<std::size_t>(rows.width()), false));
        for (int y = 0; y < rows.height(); ++y)
            for (int x = 0; x < rows.width(); ++x)
                black[y][x] = image.pixelColor(x, top + y) == kBlackPixel;
    }

    // The rightmost real x that a 4-connected path of black pixels reaches from the trace's
    // left end at `leftX`.
    int reachFrom(int leftX) const {
        std::vector<std::vector<bool>> seen(black.size(),
                                            std::vector<bool>(black.front().size(), false));
        std::vector<QPoint> todo;
        for (int y = 0; y < rows.height(); ++y)
            if (black[y][leftX]) todo.emplace_back(leftX, y);
        int reach = -1;
        while (!todo.empty()) {
            const QPoint p = todo.back();
            todo.pop_back();
            if (p.x() < 0 || p.y() < 0 || p.y() >= rows.height() || p.x() >= rows.width()) continue;
            if (!black[p.y()][p.x()] || seen[p.y()][p.x()]) continue;
            seen[p.y()][p.x()] = true;
            reach = std::max(reach, p.x());
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                todo.push_back(p + step);
        }
        return reach;
    }
};

int BlackIn(const QImage& image, int row, int left, int right) {
    int black = 0;
    for (int x = left; x <= right; ++x)
        black += image.pixelColor(x, row) == kBlackPixel ? 1 : 0;
    return black;
}

// A bit trace is one unbroken line at every scale: along a level held throughout (bit 7 of
// 128 high, the others on their base lines) every real pixel of its row is black (at scale 1
// that row alone), and the step lines of bits that change at every sample lead without a gap
// from the left end to the right one.
TEST(PlotCanvas, BitTracesAreSolidLinesAtEveryScale) {
    struct Case {
        PlotMode mode;
        int lastX;  // design x where the traces end
    };
    for (const double scale : {0.8, 1.0, 1.6}) {
        for (const Case& c : {Case{PlotMode::Port, 891}, Case{PlotMode::Bits, 887}}) {
            SCOPED_TRACE(std::string(lab::TraitsOf(c.mode).caption) + " at scale " +
                         std::to_string(scale));
            const int left = static_cast<int>(std::ceil(12 * scale));
            const int right = static_cast<int>((c.lastX + 1) * scale) - 1;
            {
                CanvasRun run([](int) { return Values(128); }, scale);
                const QImage& image = run.run(c.mode);
                for (int bit = 0; bit < 8; ++bit) {
                    const int y = lab::BitY(bit, 128);
                    // The real row of the level: of those the design row touches, the one
                    // with the most black pixels.
                    int row = static_cast<int>(y * scale);
                    for (int r = row; r < (y + 1) * scale; ++r)
                        if (BlackIn(image, r, left, right) > BlackIn(image, row, left, right))
                            row = r;
                    std::vector<int> gaps;
                    for (int x = left; x <= right; ++x)
                        if (image.pixelColor(x, row) != kBlackPixel) gaps.push_back(x);
                    EXPECT_TRUE(gaps.empty())
                        << "bit " << bit << ": " << gaps.size() << " gaps in row " << row
                        << ", the first at x " << (gaps.empty() ? 0 : gaps.front());
                    if (scale == 1.0) {  // one pixel thick, on its own row
                        const int insideFrame = std::min(right, lab::kFrameRight - 2);
                        EXPECT_EQ(row, y) << "bit " << bit;
                        EXPECT_EQ(BlackIn(image, y - 1, left, insideFrame), 0) << "bit " << bit;
                        EXPECT_EQ(BlackIn(image, y + 1, left, insideFrame), 0) << "bit " << bit;
                    }
                }
            }
            CanvasRun run([](int n) { return Values(n % 2 == 0 ? 0x55 : 0xAA); }, scale);
            const QImage& image = run.run(c.mode);
            for (int bit = 0; bit < 8; ++bit) {
                const TraceBand band(image, bit, scale);
                EXPECT_GE(band.reachFrom(left), right) << "bit " << bit;
            }
        }
    }
}

TEST(PlotCanvas, ThePlotOutlivesHidingAndShowingThePanel) {
    QWidget panel;
    panel.resize(903, 636);
    panel.setStyleSheet("background: white");
    ui::PlotCanvas canvas(&panel, 1.0);
    panel.show();
    lab::Raster(canvas);
    canvas.setPenColor(lab::kRed);
    canvas.setPenWidth(3);
    canvas.moveTo(12, 228);
    canvas.lineTo(888, 228);
    panel.hide();
    panel.show();
    panel.repaint();
    const QImage shown = panel.grab().toImage();
    EXPECT_EQ(shown.pixelColor(450, 228), kRedPixel);
    EXPECT_EQ(shown.pixelColor(100, 200), kGreenPixel);
    EXPECT_EQ(shown.pixelColor(10, 10), kBlackPixel);
}

}  // namespace
