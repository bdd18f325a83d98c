// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/recording_rows.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace {

using lab::WallClock;
using std::chrono::milliseconds;

// Sets the time zone for one test and restores it after.
class TimeZone {
  public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may not outlive a change to the variable.
    explicit TimeZone(const char* zone) {
        if (const char* old = getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ; the destructor does the same after restoring the
        // old one.
        tzset();
    }
    ~TimeZone() {
        if (old_.empty()) {
            unsetenv("TZ");
        } else {
            setenv("TZ", old_.c_str(), 1);
        }
        tzset();
    }
    // A copy would restore TZ a second time when it is destroyed.
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

  private:
    std::string old_;
};

// 2026-12-15 06:07:08.009 UTC, and a summer day, 2026-07-01 12:00:00.500 UTC.
const WallClock::time_point kWinter{milliseconds(1797314828009LL)};
const WallClock::time_point kSummer{milliseconds(1782907200500LL)};

TEST(IsoTimeText, GivesLocalTimeWithMillisecondsAndTheOffsetOfThatDay) {
    struct Case {
        const char* zone;
        WallClock::time_point when;
        const char* expected;
    };
    // POSIX zone strings give the offset west of Greenwich, so "CET-1" is +01:00 and "EST5" is
    // -05:00. With CEST in force, 12:00 UTC in July reads 14:00+02:00.
    const std::vector<Case> cases = {
        {"UTC0", kWinter, "2026-12-15T06:07:08.009+00:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", kWinter, "2026-12-15T07:07:08.009+01:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", kSummer, "2026-07-01T14:00:00.500+02:00"},
        {"EST5EDT,M3.2.0,M11.1.0", kWinter, "2026-12-15T01:07:08.009-05:00"},
        {"IST-5:30", kWinter, "2026-12-15T11:37:08.009+05:30"},
    };
    for (const Case& c : cases) {
        TimeZone zone(c.zone);
        // Made anew for each case, since neighbouring cases share kWinter and differ only in zone.
        lab::IsoTimeText text;
        EXPECT_EQ(text(c.when), c.expected) << c.zone;
    }
}

TEST(IsoTimeText, KeepsCountingMillisecondsAcrossASecondItKept) {
    TimeZone zone("UTC0");
    lab::IsoTimeText text;
    EXPECT_EQ(text(kWinter), "2026-12-15T06:07:08.009+00:00");
    // The same object serves all three calls: 9 + 990 ms stays in second 08, while 9 + 991 ms
    // makes 1000 and must carry into 09.000.
    EXPECT_EQ(text(kWinter + milliseconds(990)), "2026-12-15T06:07:08.999+00:00");
    EXPECT_EQ(text(kWinter + milliseconds(991)), "2026-12-15T06:07:09.000+00:00");
}

TEST(RecordingRows, HeaderAndRowsNameAndHoldEachTrace) {
    const std::array<std::string_view, 2> traces = {"AD0", "AD1"};
    EXPECT_EQ(lab::RecordingHeader(traces), "Clock time,Elapsed (ms),Mode,Index,AD0,AD1");
    const std::array<int, 2> values = {17, 255};
    // Elapsed time is padded to three decimals, and the values follow in the order of the header's
    // traces.
    EXPECT_EQ(lab::RecordingRow("2026-12-15T07:07:08.009+01:00", 1234.5, "AD0/1", 499, values),
              "2026-12-15T07:07:08.009+01:00,1234.500,AD0/1,499,17,255");
}

}  // namespace
