// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the plot area's context menu saves, as small exporters over the same last cycle:
// "Save picture..." writes the plot image as PNG at the window's resolution, "Save
// samples..." the samples of the last cycle as CSV. Both save like program files: the old
// file stays whole until the new one is complete, and a failure raises std::runtime_error
// with the message Cannot write "<path>": <reason>.

#include <QImage>
#include <QtGlobal>
#include <functional>
#include <string>

#include "lab/value_scale.h"

namespace lab {
class LastCycle;
}

namespace ui {

class PlotCanvas;

class PlotExporter {
  public:
    virtual ~PlotExporter() = default;
    // The entry's text and the filter as written (the menu translates them, in the context
    // "ui::PlotExporter").
    virtual std::string menuText() const = 0;
    virtual std::string filter() const = 0;  // "description|pattern" for the file dialog
    virtual std::string suffix() const = 0;  // added to a chosen name that has none
    virtual void save(const std::string& path) const = 0;
};

// The picture is the canvas's image, or what `picture` gives (what the user sees of the plot).
class PictureExporter : public PlotExporter {
  public:
    explicit PictureExporter(PlotCanvas& canvas) : canvas_(canvas) {}
    PictureExporter(PlotCanvas& canvas, std::function<QImage()> picture)
        : canvas_(canvas), picture_(std::move(picture)) {}
    std::string menuText() const override {
        return QT_TRANSLATE_NOOP("ui::PlotExporter", "Save picture...");
    }
    std::string filter() const override {
        return QT_TRANSLATE_NOOP("ui::PlotExporter", "PNG picture (*.png)|*.png");
    }
    std::string suffix() const override { return ".png"; }
    void save(const std::string& path) const override;

  private:
    PlotCanvas& canvas_;
    std::function<QImage()> picture_;
};

class SamplesExporter : public PlotExporter {
  public:
    explicit SamplesExporter(const lab::LastCycle& lastCycle) : lastCycle_(lastCycle) {}
    // The values in the unit `values` gives at the save (volts add their columns).
    SamplesExporter(const lab::LastCycle& lastCycle, std::function<lab::ValueScale()> values)
        : lastCycle_(lastCycle), values_(std::move(values)) {}
    std::string menuText() const override {
        return QT_TRANSLATE_NOOP("ui::PlotExporter", "Save samples...");
    }
    std::string filter() const override {
        return QT_TRANSLATE_NOOP("ui::PlotExporter", "CSV table (*.csv)|*.csv");
    }
    std::string suffix() const override { return ".csv"; }
    void save(const std::string& path) const override;

  private:
    const lab::LastCycle& lastCycle_;
    std::function<lab::ValueScale()> values_;
};

// The PNG bytes of the canvas's image, or of `image`.
std::string PngBytes(PlotCanvas& canvas);
std::string PngBytes(const QImage& image);

// `name` with `suffix` added when its last path component has no extension.
std::string WithSuffix(const std::string& name, const std::string& suffix);

}  // namespace ui
