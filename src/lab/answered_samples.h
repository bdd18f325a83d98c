// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the kept samples tell of the board's answers: how many samples got no answer (a
// sample counts once one of its values got none), how many values a trace has, and the
// answered sample nearest to a point of the plot, for the pointer and the cursors, which pass
// over the gaps.

#include "lab/last_cycle.h"
#include "lab/plot_modes.h"
#include "lab/plot_view.h"

namespace lab {

// The rows of `record` with at least one value the board did not answer.
int UnansweredSamples(const SampleRecord& record);
// The rows in which trace `trace` has a value.
int AnsweredValues(const SampleRecord& record, int trace);
// Whether `sample` of a sweep of `modeRow` shows: some value of it was answered ("XY": both).
bool SampleShows(const PlotModeTraits& modeRow, const Sample& sample);
// Whether the sample in row `index` shows: some value of it was answered ("XY": both).
bool ShowsSample(const SampleRecord& record, const PlotModeTraits& modeRow, int index);
// Whether any sample of `record` shows.
bool AnySampleShows(const SampleRecord& record, const PlotModeTraits& modeRow);

// The sample that shows nearest to panel point (x, y), as NearestSample finds it among the
// samples that show; -1 when none does.
int NearestShownSample(const SampleRecord& record, const PlotModeTraits& modeRow,
                       const PlotView& view, double x, double y);

}  // namespace lab
