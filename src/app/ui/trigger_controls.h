// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trigger's controls, over the plot and never in it: "Trigger" in the plot's right-click
// menu switches the trigger on and off (off at start, so a plain run is as before). While it
// is on, a bar in the frame's bottom left corner holds its settings (Auto, Normal or Single;
// the edge; the trace it watches, named as the mode names it; the level in counts 0 to 255;
// the share of the sweep before the trigger point), a marker at the frame's right edge
// stands at the level and can be dragged up and down (or moved with Up and Down, Page Up and
// Page Down ten at a time, when it has the focus), and while a sweep waits for its edge
// longer than a sweep's time a hint over the plot says so and that Esc stops. The bit modes
// trigger on a bit's change and show no level marker. The plot run reads settings() at each
// cycle and while it waits (lab/trigger.h).

#include <QObject>
#include <QWidget>
#include <functional>

#include "lab/plot_modes.h"
#include "lab/trigger.h"
#include "lab/value_view.h"

class QAction;
class QComboBox;
class QFrame;
class QMenu;
class QSpinBox;

namespace ui {

class HintLabel;
class PlotOverlay;

// The level marker: a small triangle at the frame's right edge, its tip at the level's y.
class TriggerLevelMarker : public QWidget {
  public:
    TriggerLevelMarker(QWidget* parent, double scale);

    void setLevel(int level);
    int level() const { return level_; }
    // Told whenever the user moves the marker.
    void onMoved(std::function<void(int level)> moved) { moved_ = std::move(moved); }
    // The panel's design y of the marker's tip, where the value axis's view draws the level.
    int tipY() const;
    void setValueView(const lab::ValueView& view);
    // Whether the level lies in the frame in that view.
    bool levelInView() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void place();
    void moveByUser(int level);
    int levelAtPanelY(double widgetY) const;

    double scale_;
    int level_ = 128;
    lab::ValueView view_;
    std::function<void(int)> moved_;
};

class TriggerControls : public QObject {
    Q_OBJECT

  public:
    // Over the plot area of `panel` (the lab panel) at the window's design `scale`; the
    // overlay keeps its boxes off the bar and places the waiting hint with them.
    TriggerControls(QWidget* panel, double scale, PlotOverlay& overlay);

    // The checkable "Trigger" entry.
    QAction* addMenuEntry(QMenu& menu);
    void setOn(bool on);
    bool on() const { return on_; }
    lab::TriggerSettings settings() const;

    // A plot run of `modeRow` begins: the trace box names its traces (keeping the choice
    // where the mode has it) and the level marker shows for the analogue modes.
    void modeBegins(const lab::PlotModeTraits& modeRow);
    void showWaiting(bool waiting);
    // The value axis's view changed: the marker stands where the level now is drawn, and
    // hides while the level lies outside the frame.
    void setValueView(const lab::ValueView& view);

    QFrame& bar() { return *bar_; }
    TriggerLevelMarker& marker() { return *marker_; }
    HintLabel& waitingHint() { return *waitingHint_; }
    QComboBox& modeBox() { return *modeBox_; }
    QComboBox& edgeBox() { return *edgeBox_; }
    QComboBox& traceBox() { return *traceBox_; }
    QSpinBox& levelBox() { return *levelBox_; }
    QSpinBox& positionBox() { return *positionBox_; }

  private:
    void buildBar(QWidget* panel);
    void placeBar();
    void showParts();
    void setTraceNames(const lab::PlotModeTraits& modeRow);

    double scale_;
    bool on_ = false;
    bool bitMode_ = false;
    QFrame* bar_ = nullptr;
    QComboBox* modeBox_ = nullptr;
    QComboBox* edgeBox_ = nullptr;
    QComboBox* traceBox_ = nullptr;
    QSpinBox* levelBox_ = nullptr;
    QSpinBox* positionBox_ = nullptr;
    TriggerLevelMarker* marker_ = nullptr;
    HintLabel* waitingHint_ = nullptr;
    QAction* menuEntry_ = nullptr;
};

}  // namespace ui
