// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of what the user adds to the plot: the value under the pointer, the cursors'
// readout, the measurement strip and the sweep's real time, and the same in the plot's words
// for a screen reader. Numbers follow the user's locale (shown only, never read back); the words
// go through Qt's translation under the context "PlotReadout".

#include <QColor>
#include <QString>
#include <vector>

#include "lab/last_cycle.h"
#include "lab/measurements.h"
#include "lab/plot_cursors.h"
#include "lab/plot_modes.h"
#include "lab/sweep_duration.h"
#include "lab/value_scale.h"

namespace ui {

// One line of a readout, in the colour of the trace it speaks of.
struct ReadoutLine {
    QString text;
    QColor color;

    friend bool operator==(const ReadoutLine&, const ReadoutLine&) = default;
};

// Each takes the values' unit: counts, or volts ("AD0 1,650 V"; where a line names the
// trace before its figures, the name carries the unit: "AD0 (V)  min 0,000  max 3,300").

// The sample `index` of `record`: its time (or number) and each trace's value ("—" for a
// value the board did not answer).
std::vector<ReadoutLine> SampleTexts(const lab::SampleRecord& record,
                                     const lab::PlotModeTraits& modeRow, int index,
                                     const lab::ValueScale& values = {});

// t1, t2, Δt and 1/Δt, then each trace's values at both cursors and their difference.
std::vector<ReadoutLine> CursorTexts(const lab::CursorReadout& readout,
                                     const lab::PlotModeTraits& modeRow,
                                     const lab::ValueScale& values = {});

// One line per trace: min, max, mean and peak to peak, and for a timed mode period,
// frequency and duty cycle ("—" where there is none). A bit trace: duty cycle and frequency
// (period in samples for "Bit 0...7", which has no times).
std::vector<ReadoutLine> MeasurementTexts(const std::vector<lab::TraceMeasurement>& measurements,
                                          const lab::PlotModeTraits& modeRow,
                                          const lab::ValueScale& values = {});
// The further figures of the analogue traces, a line each after the strip's lines: the RMS,
// and in the timed modes the pulse widths high and low and the rise and fall times (10 to
// 90 %), "—" where the signal does not support them. None for the bit modes.
std::vector<ReadoutLine> PulseTexts(const std::vector<lab::TraceMeasurement>& measurements,
                                    const lab::PlotModeTraits& modeRow,
                                    const lab::ValueScale& values = {});

// The strip of a sweep with gaps: a trace the board answered in none of its samples reads
// "AD0  no answer" (a bit: "no answer") in place of its figures, and a last line says how
// many samples got no answer ("12 of 500 samples got no answer"). The strip of a sweep
// answered throughout stays as it is.
void AddAnswerTexts(std::vector<ReadoutLine>& strip, const lab::SampleRecord& record,
                    const lab::PlotModeTraits& modeRow);
// The sweep's real time, and the time the grid claims for it unless its schedule had no
// pauses.
std::vector<ReadoutLine> SweepTimeTexts(const lab::SweepDuration& duration);

QColor TraceColor(const lab::PlotModeTraits& modeRow, int trace);

// What a screen reader says of the plot: `sweep` (its mode and what it showed), then the
// strip's lines after "Measurements:" and the cursors' after "Cursors:", where they show.
QString ReadingsDescription(const QString& sweep, const std::vector<QString>& strip,
                            const std::vector<ReadoutLine>& cursors);

}  // namespace ui
