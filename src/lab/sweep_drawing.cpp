// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/sweep_drawing.h"

#include <cstddef>

#include "lab/plot_geometry.h"

namespace lab {
namespace {

// One trace: a move to sample 0, then a line to each drawn sample; after a gap, a move to
// the first answered sample.
class LineDrawing : public SweepDrawing {
  public:
    LineDrawing(const PlotModeTraits& modeRow, DrawingSurface& surface, const ValueView& values)
        : modeRow_(modeRow), surface_(surface), values_(values) {}

    void first(const Sample& sample) override { resume(0, sample); }
    void resume(int index, const Sample& sample) override {
        penDown_ = sample.answered(0);
        if (penDown_) surface_.moveTo(x(index), ViewValueY(values_, sample.values[0]));
    }
    void next(int index, const Sample& sample) override {
        if (!penDown_) return resume(index, sample);
        penDown_ = sample.answered(0);
        if (penDown_) surface_.lineTo(x(index), ViewValueY(values_, sample.values[0]));
    }

  private:
    int x(int index) const { return SweepX(index, modeRow_.step, modeRow_.xOffset); }

    const PlotModeTraits& modeRow_;
    DrawingSurface& surface_;
    ValueView values_;
    bool penDown_ = false;  // the pen stands on the sample before, which was answered
};

// One trace per value; each segment is drawn on its own, from the value before, where both
// were answered.
class TracesDrawing : public SweepDrawing {
  public:
    TracesDrawing(const PlotModeTraits& modeRow, DrawingSurface& surface, const ValueView& values)
        : modeRow_(modeRow), surface_(surface), values_(values) {}

    void first(const Sample& sample) override { previous_ = sample; }
    void resume(int, const Sample& sample) override { previous_ = sample; }
    void next(int index, const Sample& sample) override {
        for (std::size_t trace = 0; trace < static_cast<std::size_t>(modeRow_.valuesPerSample);
             ++trace) {
            if (modeRow_.colorsEachTrace) surface_.setPenColor(modeRow_.traceColors[trace]);
            const auto value = static_cast<int>(trace);
            if (!previous_.answered(value) || !sample.answered(value)) continue;
            surface_.moveTo(x(index - 1), ViewValueY(values_, previous_.values[trace]));
            surface_.lineTo(x(index), ViewValueY(values_, sample.values[trace]));
        }
        previous_ = sample;
    }

  private:
    int x(int index) const { return SweepX(index, modeRow_.step, modeRow_.xOffset); }

    const PlotModeTraits& modeRow_;
    DrawingSurface& surface_;
    ValueView values_;
    Sample previous_;
};

// "XY": the first value of a pair is vertical, the second horizontal; a pair that lacks one
// is a gap.
class XyDrawing : public SweepDrawing {
  public:
    explicit XyDrawing(DrawingSurface& surface) : surface_(surface) {}

    void first(const Sample& sample) override {
        penDown_ = sample.allAnswered(2);
        if (penDown_) surface_.moveTo(x(sample), y(sample));
    }
    void resume(int, const Sample& sample) override { first(sample); }
    void next(int, const Sample& sample) override {
        if (!penDown_) return first(sample);
        penDown_ = sample.allAnswered(2);
        if (penDown_) surface_.lineTo(x(sample), y(sample));
    }

  private:
    static int x(const Sample& sample) { return XyX(sample.values[1]); }
    static int y(const Sample& sample) { return ValueY(sample.values[0]); }

    DrawingSurface& surface_;
    bool penDown_ = false;  // the point before had both its values answered
};

// Eight bit traces: across each step at the level of the value before, then an edge at the
// step's right end to the level of the new value; a step next to an unanswered value is a
// gap.
class BitStepsDrawing : public SweepDrawing {
  public:
    BitStepsDrawing(const PlotModeTraits& modeRow, DrawingSurface& surface, const ValueView& values)
        : modeRow_(modeRow), surface_(surface), values_(values) {}

    void first(const Sample& sample) override {
        previous_ = sample.values[0];
        previousAnswered_ = sample.answered(0);
    }
    void resume(int, const Sample& sample) override { first(sample); }
    void next(int index, const Sample& sample) override {
        const int left = SweepX(index - 1, modeRow_.step, modeRow_.xOffset);
        const int right = SweepX(index, modeRow_.step, modeRow_.xOffset);
        const int value = sample.values[0];
        if (previousAnswered_ && sample.answered(0)) {
            for (int bit = 0; bit < 8; ++bit) {
                surface_.moveTo(left, ViewBitY(values_, bit, previous_));
                surface_.lineTo(right, ViewBitY(values_, bit, previous_));
                surface_.lineTo(right, ViewBitY(values_, bit, value));
            }
        }
        first(sample);
    }

  private:
    const PlotModeTraits& modeRow_;
    DrawingSurface& surface_;
    ValueView values_;
    int previous_ = 0;
    bool previousAnswered_ = true;
};

}  // namespace

std::unique_ptr<SweepDrawing> MakeSweepDrawing(const PlotModeTraits& modeRow,
                                               DrawingSurface& surface, const ValueView& values) {
    switch (modeRow.style) {
        case TraceStyle::Line:
            return std::make_unique<LineDrawing>(modeRow, surface, values);
        case TraceStyle::Traces:
            return std::make_unique<TracesDrawing>(modeRow, surface, values);
        case TraceStyle::XyCurve:
            return std::make_unique<XyDrawing>(surface);
        case TraceStyle::BitSteps:
            return std::make_unique<BitStepsDrawing>(modeRow, surface, values);
    }
    return std::make_unique<LineDrawing>(modeRow, surface, values);
}

}  // namespace lab
