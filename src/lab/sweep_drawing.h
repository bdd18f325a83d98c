// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing side of a sweep: each sample is drawn the moment it is read, as the mode's
// trace style says, through the drawing interface. Values map to pixels as plot_geometry.h
// says; sample i of a sweep lies at x = R(i * step) + offset of its mode. A value the board
// did not answer is a gap: no line runs into it or out of it, and the trace goes on from
// the next answered sample with a move to it. A sweep answered throughout is drawn with
// exactly the calls it would have without gaps. A kept sweep drawn again in a view with its
// value axis zoomed maps its values through that view (lab/value_view.h); the live sweep's
// view is the fixed one.

#include <memory>

#include "lab/drawing_surface.h"
#include "lab/plot_modes.h"
#include "lab/sample.h"
#include "lab/value_view.h"

namespace lab {

class SweepDrawing {
  public:
    virtual ~SweepDrawing() = default;
    virtual void first(const Sample& sample) = 0;            // sample 0
    virtual void next(int index, const Sample& sample) = 0;  // sample 1, 2, ...
    // Goes on from sample `index` as if every sample up to it was drawn (for a kept sweep
    // drawn from a sample inside it); the same as first() for sample 0.
    virtual void resume(int index, const Sample& sample) = 0;
};

std::unique_ptr<SweepDrawing> MakeSweepDrawing(const PlotModeTraits& modeRow,
                                               DrawingSurface& surface,
                                               const ValueView& values = {});

}  // namespace lab
