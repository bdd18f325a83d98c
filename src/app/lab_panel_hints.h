// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the lab panel tells a newcomer by itself: a tooltip on each of its controls, hints
// over the plot while a streaming mode waits for the board's first numbers and while a sweep
// draws nothing because the board answers none of its samples, hints on the "In/Out" box
// while the readout rests (Timer2 off) and while the board does not take or answer what the
// panel sends or is lost, the readout's values that are not fresh set apart, and the bit
// traces' names beside them. The texts and places stand in lab_hints.h.
// The hints lie over the plot and the box, never in what they draw, and under the help
// view's pictures.

#include <array>

class QGroupBox;
class QLabel;
class QTimer;
class QWidget;

namespace lab {
class Readout;
}

namespace ui {
class FittingLabel;
class OutputLineEdit;
class PlotViewer;
}  // namespace ui

namespace app {

class LabPanelHints {
  public:
    // The controls the hints lie over or tell of.
    struct Parts {
        QWidget& panel;        // Panel1: its controls get their tooltips
        QGroupBox& box;        // GroupBox1
        QWidget& pictures;     // the hints lie under it (Image1) and the ones above it
        QTimer& readoutTimer;  // Timer2
        ui::OutputLineEdit& outputLine;
        std::array<ui::FittingLabel*, 8> readoutLabels;  // Label1 to Label8
        ui::PlotViewer& viewer;
        double scale;
    };
    LabPanelHints(Parts parts, const lab::Readout& readout);

    // After an exchange of the lab panel with the board: one that did not work (the board
    // takes no data, or gives no answer) shows "COM error" and why in the output line, and
    // in the "In/Out" box's title row, where the user looks (the panel covers the output
    // line); one that worked takes the box's hint away again.
    void showExchangeOutcome(bool worked);
    // A new sweep waits: what the last one lacked is no longer drawn.
    void showPlotWaitHint(bool waiting);
    // Over the plot while its sweep has drawn nothing because the board answered none of
    // its samples; also tells it in the "In/Out" box, until the board answers.
    void showPlotSilentHint(bool silent);
    // The hint over the plot alone, as a kept sweep opened from a file shows it (or a fresh
    // grid hides it).
    void setPlotSilentHintShown(bool shown);
    // Sets the readout labels that show no fresh value apart (italic, grey, and so described
    // to a screen reader), and the others back as usual.
    void showReadoutFreshness();
    void showBitTraceNames(bool shown);
    // Part of the plot's picture where it shows.
    QWidget& bitTraceNames() { return *bitTraceNames_; }

  private:
    void createToolTips();
    void createPlotHints();
    void createBoxHints();

    Parts parts_;
    const lab::Readout& readout_;
    QWidget* plotWaitHint_ = nullptr;
    QWidget* plotSilentHint_ = nullptr;
    QWidget* bitTraceNames_ = nullptr;
    QWidget* readoutPausedHint_ = nullptr;
    QLabel* lineTroubleHint_ = nullptr;
};

}  // namespace app
