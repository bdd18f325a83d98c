// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plot as the user reads it, over the canvas that holds what the sweep drew: the value
// under the pointer, two cursors, the measurement strip, the sweep's real time where it is not
// the grid's, and a zoomed or panned view of the kept sweep. The kept samples (the last cycle,
// or samples opened from a file) are its one source of values; it never touches the line, so
// it works during a sweep as after one.
//
// The mouse on the plot: moving it shows the nearest kept sample (passing over the samples
// the board did not answer, which are gaps in the plot); a click places a cursor
// (the first, then the second, then moves the nearer one); with no sweep running, the wheel
// zooms the time axis around the pointer (up to 25 times), a drag pans and a double-click
// returns to the fixed view (keeping the cursors as they were before its clicks). For the
// modes that ask for each sample the value axis zooms too: Ctrl with the wheel (or the
// menu's "Zoom in on values" and "Zoom out on values") around the pointer's height, up to 25
// times; Shift with the wheel or a drag pans it, and "Reset zoom" returns to the fixed view.
// The values then keep their counts; the scale and the trigger's marker follow the view. A zoomed
// view and an opened file are drawn on a canvas of their own over the live one; a sweep that
// begins takes the view back to the live canvas.
//
// For "AD0/1", the XY view (off at start) shows the kept sweep as AD0 against AD1 on a canvas
// of its own over the live one, as "XY" draws its pairs; it follows each sweep's end. While it
// shows, the pointer reads the pair nearest to it and the time view's cursors and zoom rest.
//
// The keyboard on the focused plot: 1 and 2 choose a cursor (putting it on the sample in the
// middle of the view where it is not set), Left and Right move the chosen one a sample
// (Shift: ten samples; a zoomed view follows it), + and - zoom around it (or the middle),
// Ctrl+Left and Ctrl+Right pan a grid column; Ctrl with + and - zooms the values around the
// middle of the frame, Ctrl+Up and Ctrl+Down pan them a grid row. While the value under the pointer
// shows, the plot's tooltip shows below the frame, where it covers none of the plot's readings. A
// screen reader reads the strip's and the cursors' texts in the plot's description.

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "app/ui/plot_canvas.h"
#include "app/ui/plot_overlay.h"
#include "lab/last_cycle.h"
#include "lab/plot_cursors.h"
#include "lab/plot_view.h"
#include "lab/value_scale.h"

class QAction;
class QHelpEvent;
class QKeyEvent;
class QMenu;

namespace ui {

class PlotViewer : public QObject {
  public:
    // Works over `canvas` (in the lab panel) on the samples `kept` holds.
    PlotViewer(PlotCanvas& canvas, lab::LastCycle& kept);
    ~PlotViewer() override;

    // A plot run begins and ends (runs may nest); each sweep of it ends.
    void runBegins();
    void runEnds();
    void sweepDone();
    bool running() const { return runs_ > 0; }

    // Shows `record` (read from a file) as the kept sweep, in the fixed view.
    void showOpened(lab::SampleRecord record);

    void setMeasurementsShown(bool shown);
    bool measurementsShown() const { return measurementsShown_; }
    // The strip's further line per analogue trace (RMS, pulse widths, edge times), shown
    // under the others while the strip shows.
    void setPulseMeasurementsShown(bool shown);
    bool pulseMeasurementsShown() const { return pulseMeasurementsShown_; }
    // Told after each sweep and when a file's sweep shows.
    void onKeptChanged(std::function<void()> changed) { keptChanged_ = std::move(changed); }
    // The values' unit of the readouts: counts, or volts.
    void setValueScale(const lab::ValueScale& values);
    const lab::ValueScale& valueScale() const { return values_; }
    void clearCursors();
    void resetView();
    // The value axis's entries of the plot's menu: zoom in and out around where the menu
    // opened, and back to the fixed view.
    void addMenuEntries(QMenu& menu);
    // Told whenever the value axis's view changes (zoomed, panned, back to the fixed view).
    void onValuesViewChanged(std::function<void(const lab::ValueView&)> changed) {
        valuesViewChanged_ = std::move(changed);
    }
    // The XY view of an "AD0/1" sweep; it shows while it is on and the kept sweep has pairs.
    void setXyShown(bool shown);
    bool xyShown() const { return xyShown_; }
    bool showsXy() const;
    // What a screen reader says of the sweep (its mode and values); the strip's and the
    // cursors' texts follow it in the plot's description while they show.
    void setSweepDescription(const QString& sweep);

    // What the user sees of the plot, at the canvas's pixel size: the live canvas or the
    // view over it, then `alsoShown` (further overlays such as the bit names) and the
    // cursors and the strip, each as far as it is shown. The label under the pointer is
    // left out: the pointer is elsewhere when a picture is saved.
    QImage seenPicture(const std::vector<QWidget*>& alsoShown) const;

    const lab::PlotView& view() const { return view_; }
    const lab::PlotCursors& cursors() const { return cursors_; }
    PlotOverlay& overlay() { return *overlay_; }
    PlotCanvas& viewCanvas() { return *viewCanvas_; }
    PlotCanvas& xyCanvas() { return *xyCanvas_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const lab::PlotModeTraits* keptMode() const;
    bool zoomable() const;
    bool valuesZoomable() const;
    void zoomValues(double factor, double aroundY);
    void panValues(double dy);
    QPoint designPoint(QPointF widgetPoint) const;
    QPointF pointedAt(QPointF widgetPoint) const;
    // Each takes the pointer where the widget's event has it.
    void mouseMoved(QPointF at, bool leftHeld);
    void clicked(QPointF at);
    void doubleClicked();
    void wheeled(QPointF at, int angle, Qt::KeyboardModifiers modifiers);
    void hoverAt(QPointF at);
    bool keyPressed(const QKeyEvent& key);
    void chooseCursor(lab::CursorId which);
    void moveCursorBy(int samples);
    void zoomByKey(double factor);
    void panBy(int dx);
    int middleSample() const;
    void keepInView(int index);
    bool showToolTipBelowFrame(const QHelpEvent& help);
    void describe();
    void setView(const lab::PlotView& view);
    void redrawView();
    void redrawXy();
    void hoverXyAt(QPointF at);
    void refreshCursors();
    void refreshStrip();
    void refreshSweepTime();

    PlotCanvas& canvas_;
    lab::LastCycle& kept_;
    std::unique_ptr<PlotCanvas> viewCanvas_;
    std::unique_ptr<PlotCanvas> xyCanvas_;
    std::unique_ptr<PlotOverlay> overlay_;
    lab::PlotView view_;
    lab::ValueScale values_;
    lab::PlotCursors cursors_;
    lab::PlotCursors cursorsBeforeClick_;
    lab::CursorId chosenCursor_ = lab::CursorId::First;
    QString sweepDescription_;
    std::function<void()> keptChanged_;
    std::function<void(const lab::ValueView&)> valuesViewChanged_;
    // Where the plot's menu last opened, in design pixels: its zoom keeps that height.
    std::optional<double> menuAtY_;
    QAction* zoomInEntry_ = nullptr;
    QAction* zoomOutEntry_ = nullptr;
    QAction* resetZoomEntry_ = nullptr;
    bool measurementsShown_ = false;
    bool pulseMeasurementsShown_ = false;
    bool opened_ = false;  // the kept sweep came from a file
    bool xyShown_ = false;
    int runs_ = 0;
    // The left button: where it went down, where a drag was last seen, whether it dragged.
    std::optional<QPoint> pressedAt_;
    int dragX_ = 0;
    int dragY_ = 0;
    bool dragging_ = false;
    bool releaseEndsDoubleClick_ = false;
};

}  // namespace ui
