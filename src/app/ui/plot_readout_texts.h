// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of what the user adds to the plot: the value under the pointer, the cursors'
// readout and the measurement strip, and the same in the plot's words for a screen reader. Numbers
// follow the user's locale (shown only, never read back); the words go through Qt's translation
// under the context "PlotReadout".

#include <QColor>
#include <QString>
#include <vector>

#include "lab/last_cycle.h"
#include "lab/measurements.h"
#include "lab/plot_cursors.h"
#include "lab/plot_modes.h"

namespace ui {

// One line of a readout, in the colour of the trace it speaks of.
struct ReadoutLine {
    QString text;
    QColor color;

    friend bool operator==(const ReadoutLine&, const ReadoutLine&) = default;
};

// The sample `index` of `record`: its time (or number) and each trace's value.
std::vector<ReadoutLine> SampleTexts(const lab::SampleRecord& record,
                                     const lab::PlotModeSpec& modeRow, int index);

// t1, t2, Δt and 1/Δt, then each trace's values at both cursors and their difference.
std::vector<ReadoutLine> CursorTexts(const lab::CursorReadout& readout,
                                     const lab::PlotModeSpec& modeRow);

// One line per trace: min, max, mean and peak to peak, and for a timed mode period,
// frequency and duty cycle ("—" where there is none). A bit trace: duty cycle and frequency
// (period in samples for "Bit 0...7", which has no times).
std::vector<ReadoutLine> MeasurementTexts(const std::vector<lab::TraceMeasurement>& measurements,
                                          const lab::PlotModeSpec& modeRow);

QColor TraceColor(const lab::PlotModeSpec& modeRow, int trace);

// What a screen reader says of the plot: `sweep` (its mode and what it showed), then the
// strip's lines after "Measurements:" and the cursors' after "Cursors:", where they show.
QString ReadingsDescription(const QString& sweep, const std::vector<QString>& strip,
                            const std::vector<ReadoutLine>& cursors);

}  // namespace ui
