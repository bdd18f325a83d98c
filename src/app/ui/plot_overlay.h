// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the user adds to the plot, drawn over the canvas and never into it: the two cursors as
// thin vertical lines with their readout (top right in the frame), the measurement strip
// (top left; for the bit modes each bit's figures at the right end of its trace, in the band
// its names use) and the value under the pointer (a small label beside it, with a mark on the
// sample), and the sweep's real time where it differs from what the grid claims (a box at the
// bottom of the frame, in its middle). The window's own labels over the plot (which sweep of a file
// shows, the recording's mark, what a plot waits for) are placed here too, with these boxes, so
// that none covers another (ui/overlay_layout.h): whenever a text, a label's size or what shows
// changes, every box is placed again. The widget lets the mouse through to the canvas below.

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "app/ui/overlay_layout.h"
#include "app/ui/plot_readout_texts.h"

namespace ui {

class PlotOverlay : public QWidget {
  public:
    // Covers the plot area of `parent` (the lab panel) at the window's design `scale`.
    PlotOverlay(QWidget* parent, double scale);

    // Cursor lines at panel x (design pixels); nullopt: that cursor is not set.
    void setCursors(std::optional<int> first, std::optional<int> second,
                    std::vector<ReadoutLine> readout);
    // The strip; `perBit` places line k at bit k's trace.
    void setStrip(std::vector<ReadoutLine> lines, bool perBit);
    // The label under the pointer at panel point `pointer`, marking the sample at `mark`;
    // no lines hide it.
    void setHover(std::vector<ReadoutLine> lines, QPoint pointer, std::optional<QPoint> mark);

    // The sweep's real time; no lines hide it.
    void setSweepTime(std::vector<ReadoutLine> lines);

    // A label of the window's over the plot, a child of the same parent: while it is shown
    // the overlay places it at `place` with its own boxes, at the label's own size.
    void addLabel(QWidget& label, OverlayPlace place);
    // Parts over the plot that stay where they are (the bit traces' names): the boxes keep
    // off `areas` (in the widget's pixels) while `owner` is shown.
    void addFixedParts(QWidget& owner, std::function<std::vector<QRect>()> areas);
    // The fixed parts' areas changed while their owner shows: every box finds its place again.
    void placeAgain() { layOut(); }

    bool showsCursors() const { return first_.has_value(); }
    bool showsSweepTime() const { return !sweepTime_.empty(); }
    bool showsStrip() const { return !strip_.empty(); }
    bool showsHover() const { return !hover_.empty(); }
    // Where the label under the pointer, the strip and the cursors' readout lie, in the
    // widget's pixels (empty when hidden).
    QRect hoverRect() const { return hoverRect_; }
    // Where the mark on the sample under the pointer lies, in design pixels.
    std::optional<QPoint> hoverMark() const { return mark_; }
    QRect stripRect() const { return stripRect_; }
    QRect cursorReadoutRect() const { return readoutRect_; }
    QRect sweepTimeRect() const { return sweepTimeRect_; }
    // Where each bit's figures of the strip lie, bit 0 first (none outside the bit modes).
    std::vector<QRect> bitFigureRects() const;
    const std::vector<ReadoutLine>& hoverLines() const { return hover_; }
    const std::vector<ReadoutLine>& stripLines() const { return strip_; }
    const std::vector<ReadoutLine>& cursorLines() const { return readout_; }
    const std::vector<ReadoutLine>& sweepTimeLines() const { return sweepTime_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Label {
        QWidget* widget;
        OverlayPlace place;
    };
    struct FixedParts {
        QWidget* owner;
        std::function<std::vector<QRect>()> areas;
    };

    void layOut();
    std::vector<QRect> takenAreas() const;
    QSize boxSize(const std::vector<ReadoutLine>& lines) const;
    QRect designToWidget(const QRect& design) const;
    void paintBox(QPainter& painter, const QRect& box, const std::vector<ReadoutLine>& lines) const;
    void paintCursor(QPainter& painter, int x, const QColor& color, const QString& name) const;
    void paintBitStrip(QPainter& painter) const;
    std::vector<ReadoutLine> boxedStripLines() const;
    QRect cursorRect(int x) const;
    QRect cursorNameRect(int x) const;
    QRect markRect() const;
    QRect bitStripRect() const;
    bool paintsIn(const QRect& area) const;
    // The part at `rect`, painted once into a picture by `paint` (which paints at rect's
    // place), so that painting it again is a copy.
    QPixmap pictureOf(const QRect& rect, const std::function<void(QPainter&)>& paint) const;
    // The box of `lines`, painted at (0,0).
    QPixmap boxPicture(const std::vector<ReadoutLine>& lines) const;

    double scale_;
    QFont font_;
    std::optional<int> first_;
    std::optional<int> second_;
    std::vector<ReadoutLine> readout_;
    std::vector<ReadoutLine> strip_;
    bool perBit_ = false;
    std::vector<ReadoutLine> hover_;
    std::vector<ReadoutLine> sweepTime_;
    QPoint pointer_;
    std::optional<QPoint> mark_;
    std::vector<Label> labels_;
    std::vector<FixedParts> fixedParts_;
    bool layingOut_ = false;
    // Placed when their texts change, so that a paint that touches none of them costs
    // nothing.
    QRect hoverRect_;
    QRect stripRect_;
    QRect readoutRect_;
    QRect bitStripRect_;
    QRect sweepTimeRect_;
    QPixmap hoverPicture_;
    QPixmap stripPicture_;
    QPixmap bitStripPicture_;
    QPixmap readoutPicture_;
    QPixmap sweepTimePicture_;
};

}  // namespace ui
