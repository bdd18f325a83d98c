// SPDX-License-Identifier: GPL-3.0-or-later
// The application's event hook: Qt's pending events run through it, at most once per gap,
// and the busy wait lets none through.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <memory>
#include <thread>

#include "serial/clock.h"
#include "serial/pending_events.h"
#include "serial/qt_event_hook.h"
#include "support/event_hooks.h"
#include "support/pseudo_terminal.h"

namespace {

using namespace std::chrono_literals;
using kestrum_testing::ThreadCpuMillis;

// Runs Qt's pending events through the port services' event hook and measures when they get their
// turn. Each test starts with the installed services wrapped at a 20 ms gap, arms single-shot
// timers and watches whether they fire. The timers need the fixture's application object, which
// lives as long as the test.
class QtEventHook : public ::testing::Test {
  protected:
    void SetUp() override {
        serial::InstallPortServices(serial::WithQtEvents(serial::InstalledPortServices(), 20ms));
    }
    void TearDown() override { kestrum_testing::SetEventHook(nullptr); }

    // Qt keeps references to these arguments, so they are declared before the application and
    // outlive it.
    int argc_ = 1;
    char name_[8] = "test";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication app_{argc_, argv_};
};

TEST_F(QtEventHook, RunsPendingEventsAtMostOncePerGap) {
    int fired = 0;
    QTimer::singleShot(0, [&] { ++fired; });
    serial::ProcessPendingEvents();
    EXPECT_EQ(fired, 1);

    QTimer::singleShot(0, [&] { ++fired; });
    serial::ProcessPendingEvents();
    EXPECT_EQ(fired, 1) << "second call within the gap";

    // 25 ms outlasts the 20 ms gap, so the next call runs the timer the second one left pending.
    std::this_thread::sleep_for(25ms);
    serial::ProcessPendingEvents();
    EXPECT_EQ(fired, 2);
}

TEST_F(QtEventHook, ASleepInTheEventLoopEndsWithTheFirstEventOrItsTimeAndTakesNoCore) {
    serial::ClockReset();
    bool fired = false;
    QTimer::singleShot(30, [&] { fired = true; });
    double start = serial::ClockMillis();
    double cpuStart = ThreadCpuMillis();
    // Another event may end a sleep first, hence the loop. A sleep that ran its full 500 ms would
    // break the 300 ms bound.
    while (!fired)
        serial::SleepInPendingEvents(500);
    EXPECT_GE(serial::ClockMillis() - start, 25.0);
    EXPECT_LT(serial::ClockMillis() - start, 300.0) << "the timer's event ends the sleep";
    // Polling for the 30 ms would use about that much processor time.
    EXPECT_LT(ThreadCpuMillis() - cpuStart, 15.0);

    start = serial::ClockMillis();
    cpuStart = ThreadCpuMillis();
    serial::SleepInPendingEvents(100);  // nothing happens meanwhile
    EXPECT_GE(serial::ClockMillis() - start, 99.0);
    EXPECT_LT(serial::ClockMillis() - start, 400.0);
    EXPECT_LT(ThreadCpuMillis() - cpuStart, 15.0);
}

TEST_F(QtEventHook, BusyWaitLetsNoTimerFire) {
    serial::ClockReset();
    bool fired = false;
    QTimer::singleShot(10, [&] { fired = true; });
    // 60 ms outlasts both the 10 ms timer and the gap, so only the wait itself holds the event
    // back.
    serial::WaitMillis(60);
    EXPECT_FALSE(fired);
    serial::ProcessPendingEvents();
    EXPECT_TRUE(fired);
}

}  // namespace
