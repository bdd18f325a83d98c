// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/recording_rows.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "lab/csv_numbers.h"
#include "lab/local_time.h"

namespace lab {
namespace {

// +hh:mm east of Greenwich, -hh:mm west of it.
std::string OffsetText(long secondsEast) {
    const char sign = secondsEast < 0 ? '-' : '+';
    // The sign is already taken, so the division works on a positive number: -12600 s gives 210
    // minutes and "-03:30". The remainder of 6000 keeps the hours to two digits, 99:59 at most.
    const int minutes =
        static_cast<int>((secondsEast < 0 ? -secondsEast : secondsEast) / 60 % 6000);
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%c%02d:%02d", sign, minutes / 60, minutes % 60);
    return text.data();
}

}  // namespace

// Without traces the header is the leading columns alone; no line end is added.
std::string RecordingHeader(std::span<const std::string_view> traceNames) {
    std::string header(kRecordingLeadingColumns);
    for (const std::string_view name : traceNames)
        header.append(",").append(name);
    return header;
}

std::vector<std::string_view> TraceNamesOf(const SampleRecord& record) {
    // Only the first traceCount names are in use; the rest of the array is left out.
    return {record.traceNames.begin(), record.traceNames.begin() + record.traceCount};
}

std::string IsoTimeText::operator()(WallClock::time_point when) {
    using std::chrono::duration_cast;
    const auto millis = duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    // Rounds down before 1970 as well, so the fraction stays within 0 to 999: -1 ms gives second
    // -1 and fraction 999, where plain division would give second 0 and fraction -1.
    const auto second = millis >= 0 ? millis / 1000 : (millis - 999) / 1000;
    if (second != cachedSecond_) {
        const std::time_t seconds = static_cast<std::time_t>(second);
        const LocalTime local = LocalTimeOf(seconds);
        std::array<char, 32> date{};
        std::strftime(date.data(), date.size(), "%Y-%m-%dT%H:%M:%S", &local.fields);
        date_ = date.data();
        // The offset is kept along with the date, so a change to or from summer time shows at the
        // next second.
        offset_ = OffsetText(local.secondsEast);
        cachedSecond_ = second;
    }
    std::array<char, 16> fraction{};
    std::snprintf(fraction.data(), fraction.size(), ".%03d",
                  static_cast<int>(millis - second * 1000));
    return date_ + fraction.data() + offset_;
}

// The mode is written as it is, without quotes, so it must hold no comma.
std::string RecordingRow(const std::string& isoTime, double elapsedMillis, std::string_view mode,
                         int index, std::span<const int> values,
                         std::bitset<kMaxTraces> unanswered) {
    std::string row;
    row.reserve(isoTime.size() + mode.size() + 16 + values.size() * 4);
    row.append(isoTime).append(",");
    AppendMillis(row, elapsedMillis);
    row.append(",").append(mode).append(",");
    AppendNumber(row, index);
    AppendValueFields(row, values, unanswered);
    return row;
}

}  // namespace lab
