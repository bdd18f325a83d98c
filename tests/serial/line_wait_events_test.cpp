// SPDX-License-Identifier: GPL-3.0-or-later
// The port's waits let events run: a write that finds the line full (the far end of a
// pseudo-terminal that never reads) and a read that waits for an answer run the event hook as
// they begin and at least every few milliseconds until they end. Whatever a handler does in
// such a wait leaves the line sound: a write refused at once instead of landing inside the
// waiting bytes, a purge that keeps them, a read that takes bytes the waiting read then does
// not see twice, the port closed or reopened under the waiting call, which then ends at once.
// A line whose write timed out refuses later writes at once until it has drained.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "serial/pending_events.h"
#include "serial/port.h"
#include "support/event_hooks.h"
#include "support/pseudo_terminal.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using kestrum_testing::MillisOf;
using kestrum_testing::PseudoTerminal;

// The goal is a few milliseconds between two turns of the event hook; the bound holds on a
// loaded machine and still fails a wait that lets none run (300 ms and more).
constexpr double kLongestGapMillis = 150;
constexpr int kTimeout = 300;  // c: a one-byte write gives up after 310 ms, a read after 301

double MillisBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::string Reason() {
    const std::optional<serial::PortFailure> failure = serial::LastPortFailure();
    return failure ? serial::PortFailureText(*failure) : std::string();
}

// The board's line with the port open on it, the event hook the test's own.
class LineWaitTest : public testing::Test {
  protected:
    void TearDown() override {
        kestrum_testing::SetEventHook(nullptr);
        kestrum_testing::SetSleepHook(nullptr);
        serial::PortClose();
    }
    // Opens the port on a new line; with `deaf`, on one the board has stopped reading.
    void open(bool deaf) {
        serial::PortClose();
        board_ = std::make_unique<PseudoTerminal>();
        filler_ = deaf ? board().stopReading() : 0;
        ASSERT_TRUE(!deaf || filler_ > 0);
        ASSERT_EQ(serial::PortOpen(board().settings()), 1);
        serial::PortSetTimeouts(kTimeout);
    }
    PseudoTerminal& board() { return *board_; }
    // The hook: `handler` runs at each turn.
    void onEvents(std::function<void()> handler) {
        kestrum_testing::SetEventHook(std::move(handler));
    }
    // What the board reads once it reads again, past the filler it could not read before.
    std::string readAgain() {
        std::string bytes = board().receiveUntilQuiet(150ms);
        return bytes.size() >= filler_ ? bytes.substr(filler_) : std::string("(filler cut short)");
    }
    std::size_t filler() const { return filler_; }

  private:
    std::unique_ptr<PseudoTerminal> board_;
    std::size_t filler_ = 0;
};

struct Wait {
    const char* name;
    bool deaf;
    std::function<bool()> call;  // true when it ended as a waited-out call does
};

std::vector<Wait> Waits() {
    return {
        {"a write on a full line", true, [] { return !serial::PortWriteText("Q"); }},
        {"a read with nothing to read", false, [] { return serial::PortReadByte() == -1; }},
    };
}

// Every wait runs the hook from its start to its end, never leaving it unrun for long.
TEST_F(LineWaitTest, EveryWaitLetsEventsRunThroughout) {
    for (const Wait& wait : Waits()) {
        SCOPED_TRACE(wait.name);
        open(wait.deaf);
        std::vector<Clock::time_point> turns;
        onEvents([&] { turns.push_back(Clock::now()); });
        const Clock::time_point start = Clock::now();
        EXPECT_TRUE(wait.call());
        const Clock::time_point end = Clock::now();
        onEvents(nullptr);
        EXPECT_GE(MillisBetween(start, end), kTimeout);
        ASSERT_FALSE(turns.empty());
        double longest = MillisBetween(start, turns.front());
        for (std::size_t i = 1; i < turns.size(); ++i)
            longest = std::max(longest, MillisBetween(turns[i - 1], turns[i]));
        longest = std::max(longest, MillisBetween(turns.back(), end));
        EXPECT_LT(longest, kLongestGapMillis) << turns.size() << " turns";
    }
}

// The write that finds the line full waits out its time-out; the next writes on the stalled
// line fail at once with the same reason, the port still open. Once the board reads again the
// next write goes out whole.
TEST_F(LineWaitTest, AfterATimedOutWriteTheNextOnesFailAtOnceUntilTheLineDrains) {
    open(true);
    const double first = MillisOf([] { EXPECT_FALSE(serial::PortWriteText("Q")); });
    EXPECT_GE(first, 310.0);
    EXPECT_LT(first, 2000.0);
    const std::string why = board().path() + ": the board takes no data";
    EXPECT_EQ(Reason(), why);
    for (const char* text : {"127\r", "R5", "\r", "H"}) {
        SCOPED_TRACE(text);
        const double next = MillisOf([&] { EXPECT_FALSE(serial::PortWriteText(text)); });
        EXPECT_LT(next, 50.0);
        EXPECT_EQ(Reason(), why);
        EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Open);
    }
    EXPECT_EQ(readAgain(), "") << "a refused write sent something";
    EXPECT_TRUE(serial::PortWriteText("R5"));
    EXPECT_TRUE(serial::PortWriteByte('\r'));
    EXPECT_EQ(board().receive(3, 1000ms), "R5\r");
}

// What a handler does while a write waits for room, and what the board reads once it reads
// again: the waiting bytes whole, nothing inside them.
TEST_F(LineWaitTest, AHandlerInAWaitingWriteLeavesItsBytesWhole) {
    struct Case {
        const char* name;
        std::function<bool()> handler;  // true when the handler's own call went as it should
        const char* read;               // past the filler
    };
    const Case cases[] = {
        {"writes: refused at once", [] { return !serial::PortWriteText("R5\r"); }, "Q127\r"},
        {"purges: the waiting bytes stay",
         [] {
             serial::PortPurge();
             return true;
         },
         "Q127\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(true);
        std::optional<bool> handled;
        double handlerMillis = 0;
        onEvents([&] {
            if (handled) return;
            handled = false;
            handlerMillis = MillisOf([&] { handled = c.handler(); });
        });
        // The board reads again a moment into the wait.
        std::string drained;
        std::thread reader([&] {
            std::this_thread::sleep_for(100ms);
            drained = board().receiveUntilQuiet(300ms);
        });
        EXPECT_TRUE(serial::PortWriteText("Q127\r"));
        reader.join();
        onEvents(nullptr);
        ASSERT_TRUE(handled.has_value());
        EXPECT_TRUE(*handled);
        EXPECT_LT(handlerMillis, 50.0);
        ASSERT_EQ(drained.size(), filler() + std::string(c.read).size())
            << "the filler went: " << (drained.size() < filler());
        EXPECT_EQ(drained.substr(filler()), c.read);
    }
}

// A read in a handler takes what has come while another read waits; the waiting read then
// gets the next byte, none lost and none twice.
TEST_F(LineWaitTest, AReadInAHandlerAndTheWaitingReadShareTheBytes) {
    open(false);
    int handlerRead = -2;
    onEvents([&] {
        if (handlerRead != -2) return;
        handlerRead = -1;
        board().send("ab");
        std::this_thread::sleep_for(10ms);
        handlerRead = serial::PortReadByte();
    });
    const int waitingRead = serial::PortReadByte();
    onEvents(nullptr);
    EXPECT_EQ(handlerRead, 'a');
    EXPECT_EQ(waitingRead, 'b');
    EXPECT_EQ(serial::PortReadByte(), -1);
}

// A handler that drops the line's input while a read waits for an answer (the lab panel's
// menu item purges the line): the read ends at once with nothing, as what it waited for went
// with the purge, and it does not take what the board sends after it.
TEST_F(LineWaitTest, APurgeInAHandlerEndsAWaitingReadWithNothing) {
    open(false);
    serial::PortSetTimeouts(1200);
    bool purged = false;
    onEvents([&] {
        if (purged) return;
        purged = true;
        serial::PortPurge();
    });
    int read = -2;
    const double took = MillisOf([&] { read = serial::PortReadByte(); });
    onEvents(nullptr);
    EXPECT_TRUE(purged);
    EXPECT_EQ(read, -1);
    EXPECT_LT(took, 600.0);
    board().send("x");
    EXPECT_EQ(serial::PortReadByte(), 'x');
}

// A handler that closes or reopens the port while a call waits: the call ends at once, well
// before its time-out, as a call on a closed port; a reopened port works.
TEST_F(LineWaitTest, APortClosedOrReopenedUnderAWaitingCallEndsItAtOnce) {
    for (const Wait& wait : Waits()) {
        for (const bool reopen : {false, true}) {
            SCOPED_TRACE(std::string(wait.name) + (reopen ? ", reopened" : ", closed"));
            open(wait.deaf);
            serial::PortSetTimeouts(1200);
            int opened = -1;
            onEvents([&] {
                if (opened != -1) return;
                opened = reopen ? serial::PortOpen(board().settings()) : 0;
                if (!reopen) serial::PortClose();
            });
            const double took = MillisOf([&] { EXPECT_TRUE(wait.call()); });
            onEvents(nullptr);
            EXPECT_LT(took, 600.0);
            if (reopen) {
                EXPECT_EQ(opened, 1);
                EXPECT_EQ(serial::CurrentPortState(), serial::PortState::Open);
                if (!wait.deaf) {
                    EXPECT_TRUE(serial::PortWriteText("I"));
                    EXPECT_EQ(board().receive(1, 1000ms), "I");
                }
            } else {
                EXPECT_EQ(serial::CurrentPortState(), serial::PortState::NoPort);
            }
        }
    }
}

}  // namespace
