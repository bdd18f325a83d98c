// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A quiet hint: a short grey text that the window shows by itself over a part of it (the
// plot, a group box's title row) and hides again. It lies over its neighbours, never changes
// what they draw, and lets the mouse through to what lies beneath it.

#include <QLabel>
#include <QPoint>
#include <QString>

namespace ui {

class HintLabel : public QLabel {
  public:
    enum class Look {
        Boxed,  // a pale box with a thin edge, to read well over a plot's grid
        Plain,  // the text alone, on the panel's paper (ui/panel_paper.h)
    };

    // `scale` is the window's design scale (DesignScale); the hint starts hidden.
    HintLabel(const QString& text, Look look, double scale, QWidget* parent);

    // Places the hint, at its own size, with its centre or its top right corner at a point
    // of the parent (real pixels).
    void centreAt(QPoint centre);
    void placeTopRightAt(QPoint topRight);
    // Sized to its text, its lines wrapped where the text is wider than `maxWidth` (real
    // pixels), so that it never reaches beyond what it lies over.
    void fitWithin(int maxWidth);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    Look look_;
    double scale_;
};

}  // namespace ui
