// SPDX-License-Identifier: GPL-3.0-or-later
// The application's event hook: Qt's pending events run through it, at most once per gap,
// and the busy wait lets none through.

#include <gtest/gtest.h>
#include <time.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <memory>
#include <thread>

#include "serial/clock.h"
#include "serial/pending_events.h"
#include "serial/qt_event_hook.h"

namespace {

using namespace std::chrono_literals;

// Runs the hook against a live QCoreApplication and real timers, so the outcomes depend on elapsed
// time. SetUp installs the hook with a 20 ms gap, and TearDown takes it out while the fixture's
// application still exists. The tests queue a single-shot timer, give the event loop a turn or
// withhold it, and judge by whether the timer's lambda has run.
class QtEventHook : public ::testing::Test {
  protected:
    void SetUp() override { serial::InstallQtEventHook(20ms); }
    void TearDown() override { serial::SetProcessPendingEvents(nullptr); }

    // QCoreApplication keeps using argc and argv for its whole life, so these members are declared
    // before app_ and destroyed after it.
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

    // 25 ms outlasts the 20 ms gap, so the timer left over from the second call fires now.
    std::this_thread::sleep_for(25ms);
    serial::ProcessPendingEvents();
    EXPECT_EQ(fired, 2);
}

double ThreadCpuMillis() {
    timespec spent{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    return static_cast<double>(spent.tv_sec) * 1e3 + static_cast<double>(spent.tv_nsec) * 1e-6;
}

TEST_F(QtEventHook, ASleepInTheEventLoopEndsWithTheFirstEventOrItsTimeAndTakesNoCore) {
    serial::ClockReset();
    bool fired = false;
    QTimer::singleShot(30, [&] { fired = true; });
    double start = serial::ClockMillis();
    double cpuStart = ThreadCpuMillis();
    // Another event may end a sleep early, so the loop sleeps again until the timer itself has
    // fired.
    while (!fired)
        serial::SleepInPendingEvents(500);
    EXPECT_GE(serial::ClockMillis() - start, 25.0);
    EXPECT_LT(serial::ClockMillis() - start, 300.0) << "the timer's event ends the sleep";
    // Spinning through the 30 ms would cost about 30 ms of processor time, twice this limit.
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
    // The timer falls due after 10 ms and stays queued for the rest of the wait.
    serial::WaitMillis(60);
    EXPECT_FALSE(fired);
    serial::ProcessPendingEvents();
    EXPECT_TRUE(fired);
}

}  // namespace
