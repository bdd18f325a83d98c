// SPDX-License-Identifier: GPL-3.0-or-later
// Triggered plot runs against the virtual board on a real pseudo-terminal: AD0 plays its
// sine (0 to 254, a period of 256 ms) and the floating pins count every 10 ms. Whatever the
// machine's load does to the pace, each sweep must open with its pre-trigger samples and
// cross the level on the edge asked at the trigger point, within one sample; Single must end
// the run after one sweep.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/virtual_board.h"
#include "lab/plot_clock.h"
#include "lab/plot_fakes.h"
#include "lab/plot_run.h"
#include "lab/trigger.h"
#include "serial/clock.h"
#include "serial/port.h"

namespace {

using lab::PlotMode;
using lab::TriggerEdge;
using lab::TriggerMode;

class TriggerWireTest : public testing::Test {
  protected:
    void SetUp() override {
        const std::string path = board.start();
        ASSERT_FALSE(path.empty());
        serial::ClockReset();
        ASSERT_EQ(serial::PortOpen(path + ":1000000,N,8,1"), 1);
        ASSERT_TRUE(serial::PortSetTimeouts(1200));
    }
    void TearDown() override { serial::PortClose(); }

    // One run of `mode` with `trigger`; the sweep it kept.
    const lab::SampleRecord& run(PlotMode mode, const lab::TriggerSettings& trigger) {
        lab::PlotContext context{
            .surface = surface,
            .window = {.stopOutputTimer = [] {},
                       .stopReadoutTimer = [] {},
                       .repeatTimeText = [] { return std::string("0"); },
                       .sampleTimeText = [] { return std::string("0,05"); },  // 1 ms a sample
                       .triggerSettings = [trigger] { return trigger; }},
            .stopRequested = stopRequested,
            .windowClosing = windowClosing,
            .dataTable = dataTable,
            .lastCycle = lastCycle,
            .clock = clock,
        };
        lab::RunPlot(mode, context);
        return lastCycle.record();
    }

    board::VirtualBoard board;
    lab_test::RecordingSurface surface;
    lab::SerialPlotClock clock;
    bool stopRequested = false;
    bool windowClosing = false;
    editor::DataTable dataTable{};
    lab::LastCycle lastCycle;
};

TEST_F(TriggerWireTest, TheBoardsSignalsCrossTheLevelAtTheTriggerPointOnTheEdgeAsked) {
    struct Case {
        PlotMode mode;
        TriggerMode trigger;
        TriggerEdge edge;
        int trace;
        int level;
        int percent;
    };
    const std::vector<Case> cases = {
        {PlotMode::Ad0, TriggerMode::Normal, TriggerEdge::Rising, 0, 127, 10},
        {PlotMode::Ad0, TriggerMode::Single, TriggerEdge::Falling, 0, 200, 50},
        {PlotMode::Ad0, TriggerMode::Auto, TriggerEdge::Rising, 0, 60, 25},
        {PlotMode::Ad01, TriggerMode::Normal, TriggerEdge::Falling, 0, 127, 10},
        {PlotMode::Ad012, TriggerMode::Single, TriggerEdge::Rising, 0, 100, 0},
        {PlotMode::Port, TriggerMode::Normal, TriggerEdge::Rising, 2, 0, 10},
        {PlotMode::Port, TriggerMode::Single, TriggerEdge::Falling, 3, 0, 50},
    };
    for (const Case& c : cases) {
        const lab::PlotModeTraits& row = lab::TraitsOf(c.mode);
        SCOPED_TRACE(std::string(row.caption) + " level " + std::to_string(c.level));
        const lab::SampleRecord& record = run(c.mode, {.mode = c.trigger,
                                                       .edge = c.edge,
                                                       .trace = c.trace,
                                                       .level = c.level,
                                                       .pretriggerPercent = c.percent});
        ASSERT_EQ(static_cast<int>(record.rows.size()), row.samples);
        const bool bits = row.style == lab::TraceStyle::BitSteps;
        const int level = bits ? 1 : c.level;
        const auto value = [&](int i) {
            return record.rows[static_cast<std::size_t>(i)]
                .traces[static_cast<std::size_t>(c.trace)];
        };
        const int at = lab::PretriggerSamples(row.samples, c.percent);
        if (c.edge == TriggerEdge::Rising) {
            EXPECT_GE(value(at), level);
            if (at > 0) {
                EXPECT_LT(value(at - 1), level);
            }
        } else {
            EXPECT_LE(value(at), bits ? 0 : level);
            if (at > 0) {
                EXPECT_GT(value(at - 1), bits ? 0 : level);
            }
        }
        for (std::size_t i = 1; i < record.rows.size(); ++i)
            ASSERT_GT(record.rows[i].timeMillis, record.rows[i - 1].timeMillis) << i;
        EXPECT_TRUE(stopRequested);
    }
}

}  // namespace
