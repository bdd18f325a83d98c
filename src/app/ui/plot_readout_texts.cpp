// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/plot_readout_texts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <optional>
#include <string_view>

#include "app/ui/widget_text.h"
#include "lab/answered_samples.h"
#include "lab/value_scale.h"

namespace {

// The readout's texts are translated in the context "PlotReadout".
struct PlotReadout {
    // The macro gives the struct a static tr() bound to this context, so the free functions below
    // can translate without a QObject. Qt looks translations up by the context's name, so another
    // name here would leave the texts untranslated.
    Q_DECLARE_TR_FUNCTIONS(PlotReadout)
};

}  // namespace

namespace ui {
namespace {

const QString kNone = QStringLiteral("\u2014");  // an em dash: nothing to measure
constexpr int kTimeDecimals = 1;
// Significant digits, not decimals: 49.987 reads 49.99 and 1234.6 reads 1235, while 12345.6 turns
// to exponent form.
constexpr int kHertzDigits = 4;
constexpr int kMeanDecimals = 1;
constexpr int kPercentDecimals = 1;

// The user's locale without thousands separators: figures side by side stay short.
QLocale ShownLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// Fixed notation keeps trailing zeros: 3 with one decimal reads "3.0", or "3,0" where the locale
// has a decimal comma.
QString Number(double value, int decimals) {
    return ShownLocale().toString(value, 'f', decimals);
}

QString Millis(std::optional<double> millis) {
    return millis ? PlotReadout::tr("%1 ms").arg(Number(*millis, kTimeDecimals)) : kNone;
}

QString Hertz(std::optional<double> hertz) {
    return hertz ? PlotReadout::tr("%1 Hz").arg(ShownLocale().toString(*hertz, 'g', kHertzDigits))
                 : kNone;
}

// Seconds from one second on, milliseconds below.
QString Duration(double millis) {
    constexpr double kMillisPerSecond = 1000;
    constexpr int kSecondDecimals = 2;
    // The unit is chosen on the value before rounding: 999.9 reads "999.9 ms" and 1000 reads "1.00
    // s".
    if (millis < kMillisPerSecond) return Millis(millis);
    return PlotReadout::tr("%1 s").arg(Number(millis / kMillisPerSecond, kSecondDecimals));
}

// The share is a fraction of one: 0.25 reads "25.0 %".
QString Percent(std::optional<double> share) {
    return share ? PlotReadout::tr("%1 %").arg(Number(*share * 100, kPercentDecimals)) : kNone;
}

QString Value(std::optional<int> value) {
    // The test is for presence, not for the value: a count of 0 reads "0", and nullopt gives the
    // dash.
    return value ? QString::number(*value) : kNone;
}

// A count, or in volts its voltage without the unit (the name carries it).
QString Figure(const lab::ValueScale& values, double counts, int countDecimals) {
    // In volts the places come from lab::kVoltDecimals, whatever countDecimals says. Differences
    // and peak-to-peak figures pass through here too, which is right as long as shown() scales by
    // a factor without an offset.
    if (!values.inVolts()) return Number(counts, countDecimals);
    return Number(values.shown(counts), lab::kVoltDecimals);
}

QString Figure(const lab::ValueScale& values, std::optional<int> counts) {
    return counts ? Figure(values, *counts, 0) : kNone;
}

QString OptionalFigure(const lab::ValueScale& values, const std::optional<double>& counts,
                       int countDecimals) {
    return counts ? Figure(values, *counts, countDecimals) : kNone;
}

// A trace's name, with the unit where its figures are volts: "AD0 (V)".
QString NameIn(const lab::ValueScale& values, std::string_view name) {
    return values.inVolts() ? PlotReadout::tr("%1 (V)").arg(Utf8Text(name)) : Utf8Text(name);
}

// One value with its unit: "1,650 V", or the count.
QString ValueWithUnit(const lab::ValueScale& values, std::optional<int> counts) {
    // A missing value leaves here before the unit is added, so it reads as the dash alone and not
    // as a dash followed by V.
    if (!counts || !values.inVolts()) return Value(counts);
    return PlotReadout::tr("%1 V").arg(Figure(values, counts));
}

QString Position(const lab::PlotModeTraits& modeRow, std::optional<double> position) {
    if (lab::IsTimed(modeRow)) return Millis(position);
    // Without times the position is a sample number carried as a double; rounding brings it back,
    // so 12 reads "#12".
    return position ? PlotReadout::tr("#%1").arg(QString::number(std::lround(*position))) : kNone;
}

bool IsBits(const lab::PlotModeTraits& modeRow) {
    return modeRow.style == lab::TraceStyle::BitSteps;
}

std::optional<double> FrequencyOf(const std::optional<double>& periodMillis) {
    if (!periodMillis) return std::nullopt;
    // The lab:: is needed: a plain FrequencyOf(*periodMillis) would turn the double back into an
    // optional and call this same function again without end.
    return lab::FrequencyOf(*periodMillis);
}

// The line names no trace, unlike the analogue ones, since the overlay can place line k of the
// strip at bit k's trace. A mode without times has its period in samples, so T with that unit
// stands where a timed mode shows f.
QString BitMeasurement(const lab::TraceMeasurement& m, const lab::PlotModeTraits& modeRow) {
    const QString duty = PlotReadout::tr("duty %1").arg(Percent(m.duty));
    if (lab::IsTimed(modeRow))
        return duty + QStringLiteral("  ") +
               PlotReadout::tr("f %1").arg(Hertz(FrequencyOf(m.period)));
    const QString period =
        m.period ? PlotReadout::tr("%1 samples").arg(Number(*m.period, kTimeDecimals)) : kNone;
    return duty + QStringLiteral("  ") + PlotReadout::tr("T %1").arg(period);
}

QString AnalogueMeasurement(const lab::TraceMeasurement& m, const lab::PlotModeTraits& modeRow,
                            const lab::ValueScale& values) {
    // The strings go in through one arg() call, which replaces the markers in a single pass, so
    // text inside a name is not taken for a marker. Only the mean gets a decimal in counts, as it
    // can fall between two whole counts.
    QString text =
        PlotReadout::tr("%1  min %2  max %3  mean %4  p-p %5")
            .arg(NameIn(values, m.name), Figure(values, m.minimum, 0), Figure(values, m.maximum, 0),
                 Figure(values, m.mean, kMeanDecimals), Figure(values, m.peakToPeak, 0));
    // Period, frequency and duty each turn into a dash on their own, so a signal without a period
    // keeps the line's layout. The double spaces separate the figures on the plot;
    // ReadingsDescription() takes them out again.
    if (lab::IsTimed(modeRow))
        text += QStringLiteral("  ") +
                PlotReadout::tr("T %1  f %2  duty %3")
                    .arg(Millis(m.period), Hertz(FrequencyOf(m.period)), Percent(m.duty));
    return text;
}

// RMS in every analogue mode; pulse widths and edge times in the timed ones, in ms.
QString PulseMeasurement(const lab::TraceMeasurement& m, const lab::PlotModeTraits& modeRow,
                         const lab::ValueScale& values) {
    // The name is repeated here because this line stands apart from the trace's line of minimum
    // and maximum.
    QString text = PlotReadout::tr("%1  rms %2")
                       .arg(NameIn(values, m.name), OptionalFigure(values, m.rms, kMeanDecimals));
    if (lab::IsTimed(modeRow))
        text += QStringLiteral("  ") + PlotReadout::tr("width high %1  low %2  rise %3  fall %4")
                                           .arg(Millis(m.highWidth), Millis(m.lowWidth),
                                                Millis(m.riseTime), Millis(m.fallTime));
    return text;
}

std::optional<int> AnsweredValue(const lab::SampleRow& row, int trace) {
    // The flag is asked before the number is read, so that whatever the row holds for an
    // unanswered value is not shown as a measured one.
    if (!row.answered(trace)) return std::nullopt;
    return row.traces[static_cast<std::size_t>(trace)];
}

QString NoAnswerText(const lab::PlotModeTraits& modeRow, std::string_view name) {
    if (IsBits(modeRow)) return PlotReadout::tr("no answer");
    return PlotReadout::tr("%1  no answer").arg(Utf8Text(name));
}

QString BitsOf(const lab::SampleRow& row) {
    QString bits;
    // Trace k holds bit k, and the highest is written first, with a space between the two halves:
    // bits 0 and 3 set read "0000 1001". The row needs at least eight traces.
    for (int bit = 7; bit >= 0; --bit) {
        bits += QChar(row.traces[static_cast<std::size_t>(bit)] ? u'1' : u'0');
        if (bit == 4) bits += u' ';
    }
    return bits;
}

}  // namespace

QColor TraceColor(const lab::PlotModeTraits& modeRow, int trace) {
    // A mode without colours of its own, or a trace past the colour table, falls back to black. A
    // negative trace is not caught: callers count from 0.
    if (!modeRow.colorsEachTrace || trace >= lab::kMaxValuesPerSample) return Qt::black;
    const lab::Rgb rgb = modeRow.traceColors[static_cast<std::size_t>(trace)];
    return {rgb.red, rgb.green, rgb.blue};
}

std::vector<ReadoutLine> SampleTexts(const lab::SampleRecord& record,
                                     const lab::PlotModeTraits& modeRow, int index,
                                     const lab::ValueScale& values) {
    std::vector<ReadoutLine> lines;
    // An index outside the rows gives no lines, which the overlay's setHover() takes as the order
    // to hide the label.
    if (index < 0 || static_cast<std::size_t>(index) >= record.rows.size()) return lines;
    const lab::SampleRow& row = record.rows[static_cast<std::size_t>(index)];
    lines.push_back({Position(modeRow, record.timed ? row.timeMillis : row.index), Qt::black});
    if (IsBits(modeRow)) {
        lines.push_back({PlotReadout::tr("7..0: %1").arg(BitsOf(row)), Qt::black});
    } else if (modeRow.style == lab::TraceStyle::XyCurve) {
        // The curve runs trace 1 across and trace 0 upwards, so the indexes stand in reverse order
        // here.
        lines.push_back(
            {PlotReadout::tr("x %1  y %2")
                 .arg(ValueWithUnit(values, row.traces[1]), ValueWithUnit(values, row.traces[0])),
             Qt::black});
    } else {
        // An unanswered value keeps its line and shows the dash, so the label has the same number
        // of lines for each sample of a record.
        for (int trace = 0; trace < record.traceCount; ++trace)
            lines.push_back({PlotReadout::tr("%1 %2").arg(
                                 Utf8Text(record.traceNames[static_cast<std::size_t>(trace)]),
                                 ValueWithUnit(values, AnsweredValue(row, trace))),
                             TraceColor(modeRow, trace)});
    }
    return lines;
}

std::vector<ReadoutLine> CursorTexts(const lab::CursorReadout& readout,
                                     const lab::PlotModeTraits& modeRow,
                                     const lab::ValueScale& scale) {
    std::vector<ReadoutLine> lines;
    const bool timed = lab::IsTimed(modeRow);
    // A difference in samples is written without the "#" of a position: cursors on samples 10 and
    // 25 read "#10", "#25" and a plain 15.
    const QString delta =
        timed ? Millis(readout.deltaT)
              : (readout.deltaT ? QString::number(std::lround(*readout.deltaT)) : kNone);
    QString times = PlotReadout::tr("t1 %1   t2 %2   \u0394t %3")
                        .arg(Position(modeRow, readout.t1), Position(modeRow, readout.t2), delta);
    // One over a number of samples is no frequency in hertz, so the untimed modes leave this part
    // out.
    if (timed)
        times += QStringLiteral("   ") + PlotReadout::tr("1/\u0394t %1").arg(Hertz(readout.hertz));
    lines.push_back({times, Qt::black});
    if (IsBits(modeRow)) return lines;
    // The place in readout.traces picks the colour, so the values must come in trace order. The
    // bit modes have already returned with the line of times alone.
    for (std::size_t trace = 0; trace < readout.traces.size(); ++trace) {
        const lab::CursorTraceValues& at = readout.traces[trace];
        lines.push_back({PlotReadout::tr("%1  %2 \u2192 %3  \u0394 %4")
                             .arg(NameIn(scale, at.name), Figure(scale, at.atFirst),
                                  Figure(scale, at.atSecond), Figure(scale, at.difference)),
                         TraceColor(modeRow, static_cast<int>(trace))});
    }
    return lines;
}

std::vector<ReadoutLine> SweepTimeTexts(const lab::SweepDuration& duration) {
    const QString text =
        duration.claimedMillis > 0
            ? PlotReadout::tr("This sweep took %1, the grid shows %2")
                  .arg(Duration(duration.realMillis), Duration(duration.claimedMillis))
            : PlotReadout::tr("This sweep took %1").arg(Duration(duration.realMillis));
    return {{text, Qt::black}};
}

std::vector<ReadoutLine> MeasurementTexts(const std::vector<lab::TraceMeasurement>& measurements,
                                          const lab::PlotModeTraits& modeRow,
                                          const lab::ValueScale& values) {
    std::vector<ReadoutLine> lines;
    // Line k belongs to trace k. AddAnswerTexts() relies on this order when it replaces a line,
    // and so does a strip the overlay spreads over the bit traces.
    for (std::size_t trace = 0; trace < measurements.size(); ++trace) {
        const lab::TraceMeasurement& m = measurements[trace];
        lines.push_back(
            {IsBits(modeRow) ? BitMeasurement(m, modeRow) : AnalogueMeasurement(m, modeRow, values),
             TraceColor(modeRow, static_cast<int>(trace))});
    }
    return lines;
}

std::vector<ReadoutLine> PulseTexts(const std::vector<lab::TraceMeasurement>& measurements,
                                    const lab::PlotModeTraits& modeRow,
                                    const lab::ValueScale& values) {
    std::vector<ReadoutLine> lines;
    if (IsBits(modeRow)) return lines;
    for (std::size_t trace = 0; trace < measurements.size(); ++trace)
        lines.push_back({PulseMeasurement(measurements[trace], modeRow, values),
                         TraceColor(modeRow, static_cast<int>(trace))});
    return lines;
}

// Expects the strip's first lines to be those of MeasurementTexts(), one per trace in order.
void AddAnswerTexts(std::vector<ReadoutLine>& strip, const lab::SampleRecord& record,
                    const lab::PlotModeTraits& modeRow) {
    const int unanswered = lab::UnansweredSamples(record);
    if (unanswered == 0) return;
    for (std::size_t trace = 0; trace < strip.size(); ++trace) {
        // Lines past the record's traces are left as they are. Only the text is replaced, so the
        // line keeps its trace's colour.
        const int index = static_cast<int>(trace);
        if (index < record.traceCount && lab::AnsweredValues(record, index) == 0)
            strip[trace].text = NoAnswerText(modeRow, record.traceNames[trace]);
    }
    // The total goes last, after the loop, so that it is not itself taken for a trace's line.
    const QLocale locale = ShownLocale();
    strip.push_back({PlotReadout::tr("%1 of %2 samples got no answer")
                         .arg(locale.toString(unanswered),
                              locale.toString(static_cast<qlonglong>(record.rows.size()))),
                     Qt::black});
}

QString ReadingsDescription(const QString& sweep, const std::vector<QString>& strip,
                            const std::vector<ReadoutLine>& cursors) {
    // The screen reader reads the figures; the spaces that line them up on the plot go.
    const auto joined = [](const auto& lines, const auto& textOf) {
        QStringList texts;
        for (const auto& line : lines)
            texts << textOf(line).simplified();
        return texts.join(QStringLiteral("; "));
    };
    // Empty parts are not added at all, so no separator is left over; with nothing to say the
    // result is an empty string.
    QStringList parts;
    if (!sweep.isEmpty()) parts << sweep;
    if (!strip.empty())
        parts << PlotReadout::tr("Measurements: %1").arg(joined(strip, [](const QString& line) {
            return line;
        }));
    if (!cursors.empty())
        parts << PlotReadout::tr("Cursors: %1").arg(joined(cursors, [](const ReadoutLine& line) {
            return line.text;
        }));
    return parts.join(QStringLiteral(". "));
}

}  // namespace ui
