// SPDX-License-Identifier: GPL-3.0-or-later
// Plot runs on a real pseudo-terminal against a board that answers at once: the requests
// on the wire, the sweep's pace on the plot clock (read on the sending side, before each
// request), stop requests arriving while ReadNumber lets events run, and a board that
// prints numbers by itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "lab/answering_board.h"
#include "lab/plot_clock.h"
#include "lab/plot_fakes.h"
#include "lab/plot_run.h"
#include "serial/clock.h"
#include "serial/pending_events.h"
#include "serial/port.h"
#include "support/event_hooks.h"

namespace {

using lab::PlotMode;

// A locale that writes and reads "0,2", as a German user's does.
constexpr double kEarly = 0.5;

class CommaDecimals : public std::numpunct<char> {
  protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
};

class PlotWireTest : public testing::Test {
  public:
    PlotWireTest()
        : context{.surface = surface,
                  .window = {.stopOutputTimer = [] {},
                             .stopReadoutTimer = [] {},
                             .repeatTimeText = [this] { return repeatTime; },
                             .sampleTimeText = [this] { return sampleTime; }},
                  .stopRequested = stopRequested,
                  .windowClosing = windowClosing,
                  .dataTable = dataTable,
                  .lastCycle = lastCycle,
                  .clock = clock} {}

    void SetUp() override {
        board.answer('E', "123\r");
        board.answer('F', "45\r");
        board.answer('G', "6\r");
        board.answer('H', "128\r");
        serial::ClockReset();
        ASSERT_EQ(serial::PortOpen(board.settings()), 1);
        // The read timeout the window sets at start-up: a board thread held up by a busy
        // machine answers late rather than never.
        ASSERT_TRUE(serial::PortSetTimeouts(1200));
    }
    void TearDown() override {
        kestrum_testing::SetEventHook(nullptr);
        serial::PortClose();
    }

    // One "AD0" cycle, stopped by a menu item once `samples` samples are in.
    void runSweep(std::size_t samples) {
        onEvents([this, samples] {
            if (lastCycle.record().rows.size() >= samples) stopRequested = true;
        });
        lab::RunPlot(PlotMode::Ad0, context);
    }

    // Lets `handler` run wherever the plot lets events run.
    void onEvents(std::function<void()> handler) {
        kestrum_testing::SetEventHook(std::move(handler));
    }

    // Milliseconds from the request of sample 0 to that of sample `index`. The schedule's
    // origin lies a few microseconds before sample 0, hence the slack of kEarly below.
    double millisOfSample(std::size_t index) const {
        return lastCycle.record().rows.at(index).timeMillis;
    }

    lab_test::AnsweringBoard board;
    lab_test::RecordingSurface surface;
    lab::SerialPlotClock clock;
    std::string repeatTime = "0";
    std::string sampleTime = "0";
    bool stopRequested = false;
    bool windowClosing = false;
    editor::DataTable dataTable{};
    lab::LastCycle lastCycle;
    lab::PlotContext context;
};

// A sample keeps which of its requests the board left without a whole answer, with what the
// read gave for it, and the port says why.
TEST_F(PlotWireTest, ASampleKeepsWhichRequestsWentUnanswered) {
    struct Case {
        const char* what;
        PlotMode mode;
        std::vector<std::pair<char, std::string>> answers;
        std::array<int, 3> values;
        std::string unanswered;  // bits, the last value first
    };
    const std::vector<Case> cases = {
        {"all answered", PlotMode::Ad012, {}, {123, 45, 6}, "000"},
        {"AD1 silent", PlotMode::Ad01, {{'F', ""}}, {123, 0, 0}, "010"},
        {"AD0's digits without CR", PlotMode::Ad0, {{'E', "12"}}, {12, 0, 0}, "001"},
        {"AD0 silent, AD1 answered", PlotMode::Ad01, {{'E', ""}}, {0, 45, 0}, "001"},
    };
    ASSERT_TRUE(serial::PortSetTimeouts(300));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [letter, reply] : c.answers)
            board.answer(letter, reply);
        lab::SerialSampleSource source = lab::SerialSourceFor(c.mode);
        const lab::Sample sample = source.take();
        EXPECT_EQ(sample.values, c.values);
        EXPECT_EQ(sample.unanswered.to_string(), c.unanswered);
        const std::optional<serial::PortFailure> failure = serial::LastPortFailure();
        if (sample.unanswered.any()) {
            ASSERT_TRUE(failure.has_value());
            EXPECT_TRUE(serial::PortFailureText(*failure).ends_with(": no answer from the board"));
        }
        board.answer('E', "123\r");
        board.answer('F', "45\r");
        serial::PortPurge();
    }
}

TEST_F(PlotWireTest, TimedModesAskForEverySample) {
    struct Case {
        PlotMode mode;
        std::string perSample;
        int samples;
        std::vector<int> values;
    };
    const std::vector<Case> cases = {
        {PlotMode::Ad0, "E", 500, {123}},
        {PlotMode::Ad1, "F", 500, {45}},
        {PlotMode::Ad01, "EF", 500, {123, 45}},
        {PlotMode::Ad012, "EFG", 500, {123, 45, 6}},
        {PlotMode::Port, "H", 501, {0, 0, 0, 0, 0, 0, 0, 1}},
    };
    std::string expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(lab::TraitsOf(c.mode).caption));
        lab::RunPlot(c.mode, context);
        for (int i = 0; i < c.samples; ++i)
            expected += c.perSample;
        ASSERT_TRUE(kestrum_testing::Eventually([&] { return board.received() == expected; }))
            << board.received().size() << " bytes instead of " << expected.size();
        const lab::SampleRecord& record = lastCycle.record();
        ASSERT_EQ(record.rows.size(), static_cast<std::size_t>(c.samples));
        for (std::size_t trace = 0; trace < c.values.size(); ++trace)
            EXPECT_EQ(record.rows.back().traces[trace], c.values[trace]) << "trace " << trace;
    }
}

class SweepPaceTest : public PlotWireTest, public testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        PlotWireTest::SetUp();
        previous_ =
            std::locale::global(GetParam() ? std::locale(std::locale::classic(), new CommaDecimals)
                                           : std::locale::classic());
    }
    void TearDown() override {
        std::locale::global(previous_);
        PlotWireTest::TearDown();
    }

  private:
    std::locale previous_;
};

// Sweeps of `samples` samples at `sampleTime`: no request ever goes out before its time on
// the schedule, and the last one goes out within `slack` of its time. A busy machine may
// stall the board's thread past the slack right at the end, where no later sample can
// catch up; so the last request's time counts from the best of up to five sweeps.
void ExpectPace(PlotWireTest& test, std::size_t samples, double interval, double slack) {
    const double lastDue = interval * static_cast<double>(samples - 1);
    double bestLast = 1e300;
    for (int sweep = 0; sweep < 5 && bestLast > lastDue + slack; ++sweep) {
        test.stopRequested = false;
        test.runSweep(samples);
        ASSERT_GE(test.lastCycle.record().rows.size(), samples);
        for (std::size_t n = 1; n < samples; ++n)
            ASSERT_GE(test.millisOfSample(n), interval * static_cast<double>(n) - kEarly)
                << "sample " << n;
        bestLast = std::min(bestLast, test.millisOfSample(samples - 1));
    }
    EXPECT_LE(bestLast, lastDue + slack);
}

TEST_P(SweepPaceTest, ZeroPointTwoSecondsPerColumnSweepsInTwoSeconds) {
    sampleTime = "0,2";  // 4 ms per sample, sample 499 due 1996 ms after sample 0
    ExpectPace(*this, 500, 4, 2000 * 0.02);
}

TEST_P(SweepPaceTest, OneSecondPerColumnAsksEveryTwentyMilliseconds) {
    sampleTime = "1";  // sample 50 due a second after sample 0
    ExpectPace(*this, 51, 20, 1000 * 0.02);
}

INSTANTIATE_TEST_SUITE_P(Locales, SweepPaceTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "CommaLocale" : "FullStopLocale";
                         });

TEST_F(PlotWireTest, AMenuItemDuringASweepLetsAtMostOneMoreRequestOut) {
    onEvents([this] {
        if (lastCycle.record().rows.size() >= 100) stopRequested = true;
    });
    lab::RunPlot(PlotMode::Ad0, context);
    serial::WaitMillis(20);
    EXPECT_GE(board.count('E'), 100u);
    EXPECT_LE(board.count('E'), 101u);
    EXPECT_TRUE(stopRequested);
}

TEST_F(PlotWireTest, PlotterOfABoardPrinting100FillsTheTableAndDrawsAtY228) {
    board.print("100\r");
    dataTable.fill(7);
    lab::RunPlot(PlotMode::Plotter, context);
    editor::DataTable hundreds;
    hundreds.fill(100);
    EXPECT_EQ(dataTable, hundreds);
    EXPECT_EQ(surface.calls.back(), "line 888,228");
    EXPECT_EQ(surface.count("line 888,228"), 1);
    EXPECT_EQ(surface.count("move 12,228"), 1);
}

TEST_F(PlotWireTest, AStreamingModeOnASilentBoardEndsOnAStopRequest) {
    const double started = serial::ClockMillis();
    onEvents([&] {
        if (serial::ClockMillis() - started > 50) stopRequested = true;
    });
    lab::RunPlot(PlotMode::Plotter2, context);
    const double took = serial::ClockMillis() - started;
    EXPECT_GE(took, 50.0);
    EXPECT_LT(took, 1000.0);
    EXPECT_TRUE(lastCycle.record().rows.empty());
}

}  // namespace
