// SPDX-License-Identifier: GPL-3.0-or-later
// A sweep apart from the plot, as a logger runs it: as many samples as asked on the mode's
// schedule (beyond the mode's own sweep, or until a stop), each whole one handed on with
// the time it was taken; the rows it makes are the ones "Save samples..." writes.

#include <gtest/gtest.h>

#include <vector>

#include "lab/last_cycle.h"
#include "lab/plot_fakes.h"
#include "lab/sweep.h"

namespace lab_test {
namespace {

struct Kept {
    int index;
    double takenAt;
    int value;
};

class KeepingSink : public lab::SweepSink {
  public:
    void started() override { ++starts; }
    void kept(int index, double takenAtMillis, const lab::Sample& sample) override {
        rows.push_back({index, takenAtMillis, sample.values[0]});
        if (onKept) onKept(index);
    }
    int starts = 0;
    std::vector<Kept> rows;
    std::function<void(int)> onKept;
};

class SweepTest : public testing::Test {
  protected:
    lab::SweepTiming timing(double intervalMillis) {
        return {.clock = clock,
                .breakers = {stopRequested, closing},
                .intervalMillis = [intervalMillis] { return intervalMillis; }};
    }

    FakeClock clock;
    ScriptedSource source{clock};
    KeepingSink sink;
    bool stopRequested = false;
    bool closing = false;
};

TEST_F(SweepTest, TakesTheCountAskedForOnTheSchedule) {
    const lab::PlotModeTraits& ad0 = lab::TraitsOf(lab::PlotMode::Ad0);
    source.values = [](int n) { return lab::Sample{{n % 256, 0, 0}}; };
    ASSERT_TRUE(lab::RunSweep(ad0, source, 1200, sink, timing(10)));  // more than its 500
    EXPECT_EQ(sink.starts, 1);
    ASSERT_EQ(sink.rows.size(), 1200u);
    EXPECT_EQ(source.calls.front(), "discard");
    const double origin = sink.rows.front().takenAt;
    for (int i = 0; i < 1200; ++i) {
        EXPECT_EQ(sink.rows[static_cast<std::size_t>(i)].index, i);
        EXPECT_EQ(sink.rows[static_cast<std::size_t>(i)].value, i % 256);
        // Sample n is taken once origin + n * 10 ms is reached, and not much later.
        EXPECT_GE(sink.rows[static_cast<std::size_t>(i)].takenAt, origin + i * 10.0 - 1e-9);
        EXPECT_LT(sink.rows[static_cast<std::size_t>(i)].takenAt, origin + i * 10.0 + 1);
    }
}

TEST_F(SweepTest, UntilStoppedRunsUntilAStopRequestAndAsksNoMoreAfterIt) {
    const lab::PlotModeTraits& ad0 = lab::TraitsOf(lab::PlotMode::Ad0);
    sink.onKept = [&](int index) {
        if (index == 2999) stopRequested = true;
    };
    ASSERT_TRUE(lab::RunSweep(ad0, source, lab::kUntilStopped, sink, timing(4)));
    EXPECT_EQ(sink.rows.size(), 3000u);
    EXPECT_EQ(source.taken(), 3000);  // no request after the stop
}

TEST_F(SweepTest, AStreamingModeThatGetsNoBytesEndsOnAStopWithoutStarting) {
    source.inputArrives = false;
    clock.onEvents = [&] {
        if (clock.now() > 1500) stopRequested = true;
    };
    EXPECT_FALSE(lab::RunSweep(lab::TraitsOf(lab::PlotMode::Plotter), source, lab::kUntilStopped,
                               sink, timing(4)));
    EXPECT_EQ(sink.starts, 0);
    EXPECT_EQ(source.taken(), 0);
}

TEST(SampleRows, AreWrittenOneByOneAsTheWholeRecordWritesThem) {
    const lab::PlotModeTraits& ports = lab::TraitsOf(lab::PlotMode::Port);
    lab::SampleRecord record = lab::EmptyRecordOf(ports);
    record.rows.push_back(lab::MakeSampleRow(ports, 0, 0, lab::Sample{{0b10000101, 0, 0}}));
    record.rows.push_back(lab::MakeSampleRow(ports, 4.0005, 1, lab::Sample{{2, 0, 0}}));
    std::string pieces = lab::SamplesCsvHeader(record) + "\r\n";
    for (const lab::SampleRow& row : record.rows)
        pieces += lab::SampleCsvLine(record, row);
    EXPECT_EQ(pieces, lab::SamplesCsvText(record));
    EXPECT_EQ(lab::SampleCsvLine(record, record.rows[0]), "0.000,0,1,0,1,0,0,0,0,1\r\n");
}

}  // namespace
}  // namespace lab_test
