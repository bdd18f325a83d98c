// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scale a user reads the plot by, over the canvas and never in it: value labels down
// the frame's left edge (counts 0 to 250, or volts where the board's ADC reference is known)
// with a short tick each, and a row under the grid with the sweep's start, its time per grid
// column and its end ("0 ms", "200 ms/div", "2000 ms"; the streaming modes count samples,
// "XY" labels its horizontal values instead). "Scale" in the plot's right-click menu shows
// it and "Volts" gives values in volts, here and in the readouts and files; both are off at
// start, so a plain plot looks as before. Where volts are asked for and the board's
// reference has no known voltage (VDD, Ext), the scale stays in counts and says why.
// The row keeps above what `keepAbove` names (the trigger's bar) while that shows, and the
// overlay's boxes keep off every label.

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "lab/board_profiles.h"
#include "lab/last_cycle.h"
#include "lab/plot_modes.h"
#include "lab/value_scale.h"
#include "lab/value_view.h"

class QAction;
class QMenu;

namespace ui {

class PlotOverlay;

struct ScaleLabel {
    QString text;
    QRect rect;                // in the widget's pixels
    std::optional<int> tickY;  // a value label's tick, in the widget's pixels
};

// What the scale shows: the sweep's mode (none before the first), its sample time, the
// values' unit and the stretch of the value axis in view.
struct ScaleContent {
    const lab::PlotModeTraits* mode = nullptr;
    std::optional<double> sampleMillis;
    lab::ValueScale values;
    QString note;  // why volts were asked for and counts show, or nothing
    double lowCounts = 0;
    double highCounts = lab::kMaxCount;
};

// The texts of the value labels and of the row under the grid (start, per column, end; for
// "XY" its horizontal values), in the user's locale.
std::vector<QString> ValueLabelTexts(const ScaleContent& content);
std::vector<QString> AxisRowTexts(const ScaleContent& content);

class PlotScale : public QWidget {
    Q_OBJECT

  public:
    // Over the plot area of `panel` at the window's design `scale`, reading the sweep
    // `kept` holds; `reference` tells the board's ADC reference when asked.
    PlotScale(QWidget* panel, double scale, const lab::LastCycle& kept, PlotOverlay& overlay,
              std::function<lab::AdcReference()> reference);

    // The checkable "Scale" and "Volts" entries.
    void addMenuEntries(QMenu& menu);
    void setShown(bool shown);
    bool shown() const { return shown_; }
    void setVoltsAsked(bool asked);
    bool voltsAsked() const { return voltsAsked_; }
    // Told when the user switches either entry, and when the values' unit changes.
    void onChoiceChanged(std::function<void()> changed) { choiceChanged_ = std::move(changed); }
    void onValueScaleChanged(std::function<void(const lab::ValueScale&)> changed) {
        valueScaleChanged_ = std::move(changed);
    }
    // The value axis's view: the labels mark the stretch in view, where the plot draws it.
    void setValueView(const lab::ValueView& view);
    // While the XY view shows an "AD0/1" sweep, the row under the grid labels AD1's values.
    void setXyShown(bool shown);
    // The row keeps above `widget` while it shows.
    void keepAbove(QWidget& widget);

    // A plot run of `modeRow` begins, its samples `sampleMillis` apart.
    void modeBegins(const lab::PlotModeTraits& modeRow, std::optional<double> sampleMillis);
    // The kept sweep (a sweep done, a file opened) or the board's reference changed.
    void refresh();

    // Volts where asked for and known, else counts.
    const lab::ValueScale& valueScale() const { return content_.values; }
    const ScaleContent& content() const { return content_; }
    const std::vector<ScaleLabel>& labels() const { return labels_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void takeContent(const lab::PlotModeTraits* mode, std::optional<double> sampleMillis);
    void layOut();
    QRect boxAround(const QString& text, QPoint anchor, Qt::Alignment alignment) const;
    int rowBottom() const;

    double scale_;
    const lab::LastCycle& kept_;
    // Both may go before the scale does, as the window closes.
    QPointer<PlotOverlay> overlay_;
    std::function<lab::AdcReference()> reference_;
    QFont font_;
    bool shown_ = false;
    bool voltsAsked_ = false;
    bool xyShown_ = false;
    lab::ValueView valueView_;
    ScaleContent content_;
    std::vector<ScaleLabel> labels_;
    QPointer<QWidget> below_;
    QAction* shownEntry_ = nullptr;
    QAction* voltsEntry_ = nullptr;
    std::function<void()> choiceChanged_;
    std::function<void(const lab::ValueScale&)> valueScaleChanged_;
};

}  // namespace ui
