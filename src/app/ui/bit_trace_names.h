// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of the eight bit traces ("Bit 0...7", "Port 0...7") over the plot: each at the
// left end of its trace, just above its base line, in the band between the trace's two
// levels that only its edges cross. Like every addition to the plot it lies over the canvas,
// never in it, and lets the mouse through to the plot and its context menu.

#include <QColor>
#include <QString>
#include <QWidget>
#include <array>

namespace ui {

class BitTraceNames : public QWidget {
  public:
    // Covers the plot area of `parent` (the lab panel) at the window's design `scale`;
    // `names` bit 0 first; `left` and `textHeight` in design pixels. Starts hidden.
    BitTraceNames(QWidget* parent, double scale, const std::array<QString, 8>& names, int left,
                  int textHeight);

    const std::array<QString, 8>& names() const { return names_; }
    // Where the name of `bit` is written, in the widget's pixels.
    QRect nameRect(int bit) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double scale_;
    std::array<QString, 8> names_;
    int left_;
    QFont font_;
};

}  // namespace ui
