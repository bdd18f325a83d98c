// SPDX-License-Identifier: GPL-3.0-or-later
// The plot frame at scales where a design pixel is not a whole number of device pixels: each
// of its four edges is one device pixel wide, on the fresh panel (the frame control alone)
// and after the grid is drawn over it. Each case runs the window in a process of its own,
// with the font density and device pixel ratio the case names (read when Qt starts).

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <cstdlib>
#include <string>

#include "app/form_fixture.h"
#include "app/ui/plot_canvas.h"

namespace testing_app {
namespace {

// The dark device pixels in a row from `from` (inside the plot, on white) outwards by
// `step` until the first pixel that is neither dark nor white (the panel beyond the frame)
// or the image's edge: the width of the frame's edge there.
int DarkRun(const QImage& image, QPoint from, QPoint step) {
    int dark = 0;
    for (QPoint p = from; image.rect().contains(p); p += step) {
        const int lightness = image.pixelColor(p).lightness();
        if (lightness < 64) {
            ++dark;
        } else if (dark > 0) {
            break;
        }
    }
    return dark;
}

class PlotFrameTest : public FormTest {
  protected:
    // Each edge's width in device pixels, across the middle of the opposite side. Grid lines
    // cross neither of these paths: they run at other rows and columns than the middle ones
    // between them.
    std::array<int, 4> edgeWidths() {
        form().Panel1->repaint();
        const QImage image = form().Panel1->grab().toImage();
        const double ppd = form().Panel1Canvas->pixelsPerDesignPixel();
        // Middle of the plot between two grid lines: design (56, 29).
        const QPoint inside(static_cast<int>(56 * ppd), static_cast<int>(29 * ppd));
        return {DarkRun(image, inside, {-1, 0}), DarkRun(image, inside, {1, 0}),
                DarkRun(image, inside, {0, -1}), DarkRun(image, inside, {0, 1})};
    }
};

TEST_F(PlotFrameTest, EachEdgeIsOneDevicePixel) {
    createForm();
    form().Panel1->show();
    QCoreApplication::processEvents();
    SCOPED_TRACE("design pixel = " + std::to_string(form().Panel1Canvas->pixelsPerDesignPixel()) +
                 " device pixels");
    const std::array<int, 4> fresh = edgeWidths();
    EXPECT_EQ(fresh, (std::array<int, 4>{1, 1, 1, 1}))
        << "the frame control, left right top bottom";
    form().MenuItem2->trigger();  // the lab panel: its grid drawn over the frame
    const std::array<int, 4> drawn = edgeWidths();
    EXPECT_EQ(drawn, (std::array<int, 4>{1, 1, 1, 1})) << "with the grid, left right top bottom";
}

}  // namespace
}  // namespace testing_app
