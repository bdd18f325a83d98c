// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/measurements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <utility>

namespace lab {
namespace {

// The low and high level of a trace: these shares of its values lie below them.
constexpr double kLowLevelShare = 0.02;
constexpr double kHighLevelShare = 0.98;
// The band around the middle level that a value must cross before a crossing counts: this
// many times the noise, at least this share of the span between the levels, at least this
// many counts.
constexpr double kBandPerNoise = 3;
constexpr double kBandShareOfSpan = 0.1;
constexpr double kLeastBand = 0.5;
// The least span between the levels of an analogue trace with a period, in counts.
constexpr double kLeastSpan = 4;
// How far each period (and each high time) may lie from their mean, as a share of the
// period, beyond the room the sampling leaves its crossings.
constexpr double kAgreement = 0.05;
// How closely the period (a share of it) and the duty cycle (a share of the period) must be
// pinned down to be shown.
constexpr double kPeriodPrecision = 0.01;
constexpr double kDutyPrecision = 0.01;
// How many standard deviations a scatter counts: found from n values, Student's t at 99.5 %
// with n - 1 degrees of freedom (at n - 1 here), as few values tell it less well; three from
// twelve values on.
constexpr std::array<double, 11> kScatterReaches = {0,    63.66, 9.92, 5.84, 4.60, 4.03,
                                                    3.71, 3.50,  3.36, 3.25, 3.17};
constexpr double kScatterReach = 3;
// A standard deviation from the median absolute deviation of normal noise.
constexpr double kDeviationPerMad = 1.4826;
// Times the middle level is found again from the levels it gives.
constexpr int kMiddleRefinements = 6;
// The bends of a trace below which this share of them lies count as its largest.
constexpr double kLargeBendShare = 0.95;
// The fewest whole periods, rising to rising and falling to falling together.
constexpr std::size_t kLeastPeriods = 2;
// Rise and fall times: between these shares of the span between the levels; an edge claimed
// takes at least this many sample steps, and each lies within this share of their mean (or
// a sample step).
constexpr double kEdgeLow = 0.1;
constexpr double kEdgeHigh = 0.9;
constexpr std::size_t kLeastEdgeSteps = 3;
constexpr double kEdgeAgreement = 0.1;

enum class Level { Unknown, Low, High };

// Where the trace crosses the middle level, and how far either side of that the crossing
// may lie for what the samples tell.
struct Crossing {
    double at;
    double room;
    double slope = 0;  // counts per unit of the axis; 0 for a jump
};

// The rising and falling crossings of the middle level, in the order they happen; they
// alternate.
struct Crossings {
    std::vector<Crossing> rising;
    std::vector<Crossing> falling;
};

// The value below which `share` of `values` lie (the nearest of them).
double Percentile(std::vector<double> values, double share) {
    const auto rank =
        static_cast<std::size_t>(std::lround(share * static_cast<double>(values.size() - 1)));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank),
                     values.end());
    return values[rank];
}

double Median(std::vector<double> values) {
    return Percentile(std::move(values), 0.5);
}

double MedianAbsoluteDeviation(std::vector<double> values) {
    const double median = Median(values);
    for (double& value : values)
        value = std::abs(value - median);
    return Median(std::move(values));
}

// The standard deviation of the noise on `values`, from the steps between neighbouring
// samples and from the changes of those steps: noise gives both (sqrt 2 and sqrt 6 times
// its deviation), a signal only adds to them; edges and bends are few and do not move a
// median. The smaller of the two is the one the signal disturbs less (a square wave the
// steps, a sine the changes of the steps).
double NoiseOf(const std::vector<int>& values) {
    if (values.size() < 3) return 0;
    std::vector<double> steps;
    std::vector<double> bends;
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
        steps.push_back(values[i + 1] - values[i]);
        if (i + 2 < values.size()) bends.push_back(values[i + 2] - 2.0 * values[i + 1] + values[i]);
    }
    const double fromSteps = kDeviationPerMad * MedianAbsoluteDeviation(steps) / std::sqrt(2.0);
    const double fromBends = kDeviationPerMad * MedianAbsoluteDeviation(bends) / std::sqrt(6.0);
    return std::min(fromSteps, fromBends);
}

// How many standard deviations of a scatter found from `count` values to count.
double ReachOf(std::size_t count) {
    if (count < 2) return 0;
    return count - 1 < kScatterReaches.size() ? kScatterReaches[count - 1] : kScatterReach;
}

double Mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double StandardDeviation(const std::vector<double>& values) {
    if (values.size() < 2) return 0;
    const double mean = Mean(values);
    double squares = 0;
    for (double value : values)
        squares += (value - mean) * (value - mean);
    return std::sqrt(squares / static_cast<double>(values.size() - 1));
}

// The crossing of `middle` by the passage through the band from sample `first` (beyond one
// edge) to sample `last` (beyond the other): where a straight line fitted through the
// passage's samples meets the middle. Two samples alone are a jump: the trace may have
// crossed anywhere between them.
Crossing PassageCrossing(const TracePoints& points, std::size_t first, std::size_t last,
                         double middle) {
    const double t0 = points.positions[first];
    const double t1 = points.positions[last];
    if (last == first + 1) {
        const double v0 = points.values[first];
        const double v1 = points.values[last];
        return {t0 + (middle - v0) / (v1 - v0) * (t1 - t0), (t1 - t0) / 2, 0};
    }
    double meanT = 0;
    double meanV = 0;
    for (std::size_t i = first; i <= last; ++i) {
        meanT += points.positions[i];
        meanV += points.values[i];
    }
    const auto count = static_cast<double>(last - first + 1);
    meanT /= count;
    meanV /= count;
    double products = 0;
    double squares = 0;
    for (std::size_t i = first; i <= last; ++i) {
        const double dt = points.positions[i] - meanT;
        products += dt * (points.values[i] - meanV);
        squares += dt * dt;
    }
    const bool rising = points.values[last] > points.values[first];
    const double slope = squares > 0 ? products / squares : 0;
    if ((rising && slope <= 0) || (!rising && slope >= 0)) return {(t0 + t1) / 2, (t1 - t0) / 2, 0};
    return {std::clamp(meanT + (middle - meanV) / slope, t0, t1), 0, slope};
}

Crossings FindCrossings(const TracePoints& points, double middle, double band) {
    Crossings crossings;
    Level level = Level::Unknown;
    std::size_t lastLow = 0;   // the last sample on or below the band's lower edge
    std::size_t lastHigh = 0;  // the last sample on or above its upper edge
    for (std::size_t i = 0; i < points.values.size(); ++i) {
        const double value = points.values[i];
        if (value >= middle + band) {
            if (level == Level::Low)
                crossings.rising.push_back(PassageCrossing(points, lastLow, i, middle));
            level = Level::High;
            lastHigh = i;
        } else if (value <= middle - band) {
            if (level == Level::High)
                crossings.falling.push_back(PassageCrossing(points, lastHigh, i, middle));
            level = Level::Low;
            lastLow = i;
        }
    }
    return crossings;
}

// Times from one crossing to another, each with the room its two crossings leave it.
struct Spans {
    std::vector<double> lengths;
    std::vector<double> rooms;
};

void AddPeriods(const std::vector<Crossing>& crossings, Spans& periods) {
    for (std::size_t i = 1; i < crossings.size(); ++i) {
        periods.lengths.push_back(crossings[i].at - crossings[i - 1].at);
        periods.rooms.push_back(crossings[i].room + crossings[i - 1].room);
    }
}

// Whether every span lies within kAgreement of the period of `mean`, beyond its room.
bool Agree(const Spans& spans, double mean, double period) {
    for (std::size_t i = 0; i < spans.lengths.size(); ++i)
        if (std::abs(spans.lengths[i] - mean) > kAgreement * period + spans.rooms[i]) return false;
    return true;
}

// The period and the scatter of the single periods; none where the crossings do not
// support one.
struct Period {
    double length;
    double scatter;     // the standard deviation of the single periods
    std::size_t count;  // of single periods
};

std::optional<Period> PeriodOf(const Crossings& crossings) {
    Spans periods;
    AddPeriods(crossings.rising, periods);
    AddPeriods(crossings.falling, periods);
    const std::size_t count = periods.lengths.size();
    if (count < kLeastPeriods) return std::nullopt;
    // From the first crossing of each kind to its last, over the periods between: the
    // crossings in between cancel out.
    double whole = 0;
    double endRoom = 0;
    int kinds = 0;
    for (const std::vector<Crossing>* kind : {&crossings.rising, &crossings.falling}) {
        if (kind->size() < 2) continue;
        whole += kind->back().at - kind->front().at;
        endRoom += kind->back().room + kind->front().room;
        ++kinds;
    }
    const double length = whole / static_cast<double>(count);
    if (length <= 0 || !Agree(periods, length, length)) return std::nullopt;
    const double scatter = StandardDeviation(periods.lengths);
    const double fromSampling = endRoom / static_cast<double>(count);
    const double fromScatter = ReachOf(count) * scatter * std::sqrt(static_cast<double>(kinds)) /
                               static_cast<double>(count);
    if (std::max(fromSampling, fromScatter) > kPeriodPrecision * length) return std::nullopt;
    return Period{length, scatter, count};
}

// How much later or earlier the crossings of `kind` come when the middle level moves by
// `middleRoom`: nothing for jumps, more for gentle slopes.
double ShiftOf(const std::vector<Crossing>& kind, double middleRoom) {
    double shift = 0;
    std::size_t sloped = 0;
    for (const Crossing& crossing : kind) {
        if (crossing.slope == 0) continue;
        shift += middleRoom / std::abs(crossing.slope);
        ++sloped;
    }
    return sloped > 0 ? shift / static_cast<double>(sloped) : 0;
}

// The stretch that every span allows for the true one, each within its room and `extra`
// more; empty where the lowest lies above the highest.
struct Shared {
    double lowest;
    double highest;
};

Shared SharedStretch(const Spans& spans, double extra) {
    Shared shared{-HUGE_VAL, HUGE_VAL};
    for (std::size_t i = 0; i < spans.lengths.size(); ++i) {
        shared.lowest = std::max(shared.lowest, spans.lengths[i] - spans.rooms[i] - extra);
        shared.highest = std::min(shared.highest, spans.lengths[i] + spans.rooms[i] + extra);
    }
    return shared;
}

// The share of the period from a rising crossing to the next falling one; none where those
// times disagree or the sampling, the noise or the middle level do not pin it down.
std::optional<double> DutyOf(const Crossings& crossings, const Period& period, double middleRoom) {
    Spans highs;
    for (const Crossing& rise : crossings.rising) {
        const auto fall = std::find_if(crossings.falling.begin(), crossings.falling.end(),
                                       [&rise](const Crossing& f) { return f.at > rise.at; });
        if (fall == crossings.falling.end()) break;
        highs.lengths.push_back(fall->at - rise.at);
        highs.rooms.push_back(fall->room + rise.room);
    }
    if (highs.lengths.empty()) return std::nullopt;
    double high = Mean(highs.lengths);
    if (!Agree(highs, high, period.length)) return std::nullopt;
    double fromSampling = 0;
    double fromScatter = 0;
    const bool allJumps =
        std::all_of(highs.rooms.begin(), highs.rooms.end(), [](double room) { return room > 0; });
    if (allJumps) {
        // Each high time bounds the true one to within its room; together they bound it to
        // the stretch they all share. Where they share none, the samples' times are off by
        // some jitter of their own: the rooms grow by twice what it takes to share a point.
        Shared shared = SharedStretch(highs, 0);
        if (shared.lowest > shared.highest)
            shared = SharedStretch(highs, shared.lowest - shared.highest);
        high = (shared.lowest + shared.highest) / 2;
        fromSampling = (shared.highest - shared.lowest) / 2;
    } else {
        // A crossing's own scatter shows in the periods as in the high times: a single high
        // time has none of its own.
        const std::size_t count = highs.lengths.size();
        fromScatter = std::max(ReachOf(count) * StandardDeviation(highs.lengths),
                               ReachOf(period.count) * period.scatter) /
                      std::sqrt(static_cast<double>(count));
    }
    // The middle level, where it lies off, moves every rising crossing one way and every
    // falling one the other.
    const double fromLevel =
        ShiftOf(crossings.rising, middleRoom) + ShiftOf(crossings.falling, middleRoom);
    if (std::max(fromSampling, fromScatter) + fromLevel > kDutyPrecision * period.length)
        return std::nullopt;
    return std::clamp(high / period.length, 0.0, 1.0);
}

// The middle level and the band around it; how far the middle level may lie from the one
// the signal has, for the noise; and the noise.
struct Band {
    double middle;
    double halfWidth;
    double middleRoom = 0;
    double noise = 0;
};

// The trace's mean level above `middle` and below it over the stretch from `from` to `to`,
// by time: the trace runs straight from sample to sample, and a piece of it that crosses the
// middle counts on both sides, each part for its own time.
struct Sides {
    double top = 0;
    double bottom = 0;
    double timeAbove = 0;
    double timeBelow = 0;
};

Sides SidesOf(const TracePoints& points, double middle, double from, double to) {
    double areaAbove = 0;
    double areaBelow = 0;
    Sides sides;
    const auto add = [&](double v0, double v1, double duration) {
        if ((v0 + v1) / 2 >= middle) {
            areaAbove += (v0 + v1) / 2 * duration;
            sides.timeAbove += duration;
        } else {
            areaBelow += (v0 + v1) / 2 * duration;
            sides.timeBelow += duration;
        }
    };
    for (std::size_t i = 0; i + 1 < points.values.size(); ++i) {
        const double t0 = points.positions[i];
        const double t1 = points.positions[i + 1];
        const double start = std::max(t0, from);
        const double end = std::min(t1, to);
        if (end <= start) continue;
        const auto at = [&](double t) {
            return points.values[i] +
                   (points.values[i + 1] - points.values[i]) * (t - t0) / (t1 - t0);
        };
        const double v0 = at(start);
        const double v1 = at(end);
        if ((v0 >= middle) == (v1 >= middle) || v0 == v1) {
            add(v0, v1, end - start);
        } else {
            const double share = (middle - v0) / (v1 - v0);
            add(v0, middle, share * (end - start));
            add(middle, v1, (1 - share) * (end - start));
        }
    }
    if (sides.timeAbove > 0) sides.top = areaAbove / sides.timeAbove;
    if (sides.timeBelow > 0) sides.bottom = areaBelow / sides.timeBelow;
    return sides;
}

// The middle level first lies halfway between the percentiles, which noise moves by much;
// none where the trace has too little span for a period.
std::optional<Band> BandOf(const TracePoints& points, TraceKind kind) {
    if (kind == TraceKind::Bit) return Band{0.5, 0.5};
    const std::vector<double> values(points.values.begin(), points.values.end());
    const double low = Percentile(values, kLowLevelShare);
    const double high = Percentile(values, kHighLevelShare);
    const double span = high - low;
    const double noise = NoiseOf(points.values);
    const double halfWidth = std::max({kBandPerNoise * noise, kBandShareOfSpan * span, kLeastBand});
    if (span < kLeastSpan || span <= 2 * halfWidth) return std::nullopt;
    return Band{(low + high) / 2, halfWidth, 0, noise};
}

// The whole periods the crossings span: from the first rising crossing to the last, or from
// the first falling one to the last where those span more; the whole sweep with neither.
std::pair<double, double> WholePeriods(const TracePoints& points, const Crossings& crossings) {
    std::pair<double, double> whole{points.positions.front(), points.positions.back()};
    double longest = 0;
    for (const std::vector<Crossing>* kind : {&crossings.rising, &crossings.falling}) {
        if (kind->size() < 2 || kind->back().at - kind->front().at <= longest) continue;
        longest = kind->back().at - kind->front().at;
        whole = {kind->front().at, kind->back().at};
    }
    return whole;
}

// How far the straight lines from sample to sample may lie off a curved trace, at most: an
// eighth of the change of the steps where it is among the largest.
double ChordError(const std::vector<int>& values) {
    std::vector<double> bends;
    for (std::size_t i = 0; i + 2 < values.size(); ++i)
        bends.push_back(std::abs(values[i + 2] - 2.0 * values[i + 1] + values[i]));
    return bends.empty() ? 0 : Percentile(std::move(bends), kLargeBendShare) / 8;
}

// The middle level placed again halfway between the trace's mean level above it and that
// below, over whole periods, where noise averages out (a square wave's two levels, and for a
// sine its centre); a few times, as each time brings it closer.
void Recentre(const TracePoints& points, const Crossings& crossings, Band& band) {
    const auto [from, to] = WholePeriods(points, crossings);
    const double chords = ChordError(points.values);
    const double count = static_cast<double>(points.values.size());
    const double sweep = points.positions.back() - points.positions.front();
    for (int pass = 0; pass < kMiddleRefinements; ++pass) {
        const Sides sides = SidesOf(points, band.middle, from, to);
        if (sides.timeAbove <= 0 || sides.timeBelow <= 0) return;
        band.middle = (sides.top + sides.bottom) / 2;
        // Each side's mean has the noise of the samples in its time.
        const double perSample = sweep / count;
        band.middleRoom = kScatterReach * band.noise / 2 *
                              std::sqrt(perSample / sides.timeAbove + perSample / sides.timeBelow) +
                          chords;
    }
}

// The RMS of the samples from `from` up to (not including) `to` along the axis; of all of
// them where none lies there.
double RootMeanSquare(const TracePoints& points, double from = -HUGE_VAL, double to = HUGE_VAL) {
    double squares = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < points.values.size(); ++i) {
        if (points.positions[i] < from || points.positions[i] >= to) continue;
        squares += static_cast<double>(points.values[i]) * points.values[i];
        ++count;
    }
    if (count == 0) return RootMeanSquare(points);
    return std::sqrt(squares / static_cast<double>(count));
}

// Where the straight line from sample i to sample i + 1 meets `level`.
double LevelCrossingAt(const TracePoints& points, std::size_t i, double level) {
    const double v0 = points.values[i];
    const double v1 = points.values[i + 1];
    const double t0 = points.positions[i];
    const double t1 = points.positions[i + 1];
    return v1 == v0 ? t0 : t0 + (level - v0) / (v1 - v0) * (t1 - t0);
}

// The times of the edges of one kind from level `from` to level `to` (rising: from below);
// none when any edge took fewer than kLeastEdgeSteps steps or the edges disagree.
std::optional<double> EdgeTime(const TracePoints& points, double from, double to, bool rising,
                               double step) {
    const auto reached = [rising](double value, double level) {
        return rising ? value >= level : value <= level;
    };
    const auto before = [rising](double value, double level) {
        return rising ? value <= level : value >= level;
    };
    std::vector<double> times;
    std::optional<std::size_t> lastAtStart;  // the last sample at the starting level or before
    for (std::size_t i = 0; i < points.values.size(); ++i) {
        const double value = points.values[i];
        if (before(value, from)) {
            lastAtStart = i;
        } else if (lastAtStart && reached(value, to)) {
            if (i - *lastAtStart < kLeastEdgeSteps) return std::nullopt;
            const double start = LevelCrossingAt(points, *lastAtStart, from);
            const double end = LevelCrossingAt(points, i - 1, to);
            times.push_back(end - start);
            lastAtStart.reset();
        }
    }
    if (times.empty()) return std::nullopt;
    const double mean = Mean(times);
    const double room = std::max(kEdgeAgreement * mean, step);
    for (double time : times)
        if (std::abs(time - mean) > room) return std::nullopt;
    return mean;
}

// The typical distance between neighbouring samples along the axis.
double SampleStep(const TracePoints& points) {
    std::vector<double> steps;
    for (std::size_t i = 0; i + 1 < points.positions.size(); ++i)
        steps.push_back(points.positions[i + 1] - points.positions[i]);
    return steps.empty() ? 0 : Median(std::move(steps));
}

void MeasureEdges(const TracePoints& points, TraceMeasurement& m) {
    if (!BandOf(points, TraceKind::Analogue)) return;
    const std::vector<double> values(points.values.begin(), points.values.end());
    const double low = Percentile(values, kLowLevelShare);
    const double high = Percentile(values, kHighLevelShare);
    const double tenth = low + kEdgeLow * (high - low);
    const double ninth = low + kEdgeHigh * (high - low);
    const double step = SampleStep(points);
    m.riseTime = EdgeTime(points, tenth, ninth, true, step);
    m.fallTime = EdgeTime(points, ninth, tenth, false, step);
}

void MeasureWidths(TraceMeasurement& m) {
    if (!m.period || !m.duty) return;
    m.highWidth = *m.duty * *m.period;
    m.lowWidth = *m.period - *m.highWidth;
}

}  // namespace

TraceMeasurement MeasureTrace(const TracePoints& points, TraceKind kind) {
    TraceMeasurement m;
    if (points.values.empty()) return m;
    const auto [low, high] = std::minmax_element(points.values.begin(), points.values.end());
    m.minimum = *low;
    m.maximum = *high;
    m.peakToPeak = m.maximum - m.minimum;
    m.mean = std::accumulate(points.values.begin(), points.values.end(), 0.0) /
             static_cast<double>(points.values.size());
    if (kind == TraceKind::Analogue) {
        m.rms = RootMeanSquare(points);
        if (m.peakToPeak > 0) MeasureEdges(points, m);
    }
    if (m.peakToPeak > 0) {
        if (std::optional<Band> band = BandOf(points, kind)) {
            Crossings crossings = FindCrossings(points, band->middle, band->halfWidth);
            if (kind == TraceKind::Analogue) {
                Recentre(points, crossings, *band);
                crossings = FindCrossings(points, band->middle, band->halfWidth);
            }
            if (const std::optional<Period> period = PeriodOf(crossings)) {
                m.period = period->length;
                m.duty = DutyOf(crossings, *period, band->middleRoom);
                MeasureWidths(m);
                if (kind == TraceKind::Analogue) {
                    const auto [from, to] = WholePeriods(points, crossings);
                    m.rms = RootMeanSquare(points, from, to);
                }
                return m;
            }
        }
    }
    if (kind == TraceKind::Bit) m.duty = m.mean;
    return m;
}

TracePoints PointsOf(const SampleRecord& record, int trace) {
    TracePoints points;
    points.positions.reserve(record.rows.size());
    points.values.reserve(record.rows.size());
    for (const SampleRow& row : record.rows) {
        if (!row.answered(trace)) continue;  // no value: measured as if it was not taken
        points.positions.push_back(record.timed ? row.timeMillis : row.index);
        points.values.push_back(row.traces[static_cast<std::size_t>(trace)]);
    }
    return points;
}

std::vector<TraceMeasurement> MeasureSweep(const SampleRecord& record) {
    std::vector<TraceMeasurement> measurements;
    if (record.rows.empty()) return measurements;
    // Only the bit modes record more traces than values per sample.
    const TraceKind kind =
        record.traceCount > kMaxValuesPerSample ? TraceKind::Bit : TraceKind::Analogue;
    for (int trace = 0; trace < record.traceCount; ++trace) {
        TraceMeasurement m = MeasureTrace(PointsOf(record, trace), kind);
        m.name = record.traceNames[static_cast<std::size_t>(trace)];
        measurements.push_back(m);
    }
    return measurements;
}

}  // namespace lab
