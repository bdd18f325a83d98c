// SPDX-License-Identifier: GPL-3.0-or-later
// The read's spin budget: how long a read looks for its answer before it sleeps, learned from
// when the answers came. What must hold: the spin never passes its bounds, a line that
// answers slowly or not at all soon costs no spin, and a busy machine sees a spin only once
// in a long while.

#include "serial/spin_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace {

using namespace std::chrono_literals;
using serial::SpinBudget;
using Duration = SpinBudget::Duration;

// A read that starts right after the one before, as in a run of exchanges.
constexpr Duration kInARun = 100us;

// Reads in a row that rest (spin zero) from now on.
int RestingReads(SpinBudget& budget) {
    int resting = 0;
    while (budget.nextSpin(kInARun) == Duration::zero())
        ++resting;
    return resting;
}

TEST(SpinBudget, GrowsWhileAnswersComeNearTheEndOfTheSpinOrSoonAfterButNeverPastItsLongest) {
    struct Case {
        const char* what;
        std::function<void(SpinBudget&)> answer;
    };
    const Case cases[] = {
        {"late in the spin", [](SpinBudget& b) { b.caughtAfter(b.spin() * 9 / 10); }},
        {"soon after the spin",
         [](SpinBudget& b) { b.cameAfter(std::min(b.spin() + 5us, SpinBudget::kLongestSpin)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpinBudget budget;
        Duration last = budget.nextSpin(kInARun);
        for (int read = 0; read < 20; ++read) {
            c.answer(budget);
            const Duration next = budget.nextSpin(kInARun);
            EXPECT_GE(next, last);
            EXPECT_LE(next, SpinBudget::kLongestSpin);
            last = next;
        }
        EXPECT_EQ(last, SpinBudget::kLongestSpin);
    }
}

// A request a few times a second (the readout's first, a plot at 4 ms a sample) waits asleep.
TEST(SpinBudget, OnlyAReadInARunOfExchangesSpins) {
    SpinBudget budget;
    EXPECT_EQ(budget.nextSpin(SpinBudget::kRunGap + 1us), Duration::zero());
    EXPECT_EQ(budget.nextSpin(4ms), Duration::zero());
    EXPECT_EQ(budget.nextSpin(Duration::max()), Duration::zero()) << "the first read of all";
    EXPECT_EQ(budget.nextSpin(SpinBudget::kRunGap), SpinBudget::kFirstSpin);
}

TEST(SpinBudget, AnswerEarlyInTheSpinKeepsItAsItIs) {
    SpinBudget budget;
    for (int read = 0; read < 100; ++read) {
        EXPECT_EQ(budget.nextSpin(kInARun), SpinBudget::kFirstSpin);
        budget.caughtAfter(SpinBudget::kFirstSpin / 4);
    }
}

// A USB adapter answers after a millisecond or more, a silent board not at all: the spin
// shrinks to its shortest, then rests, each rest twice as long as the one before, up to the
// longest rest.
TEST(SpinBudget, SlowOrNoAnswersShrinkTheSpinThenRestItLongerEachTime) {
    for (const Duration late : {Duration(2ms), Duration::max()}) {
        SCOPED_TRACE(late.count());
        SpinBudget budget;
        Duration spin = budget.nextSpin(kInARun);
        while (spin > SpinBudget::kShortestSpin) {
            budget.cameAfter(late);
            const Duration next = budget.nextSpin(kInARun);
            EXPECT_LT(next, spin);
            spin = next;
        }
        EXPECT_EQ(spin, SpinBudget::kShortestSpin);
        int expectedRest = SpinBudget::kFirstRest;
        for (int probe = 0; probe < 12; ++probe) {
            budget.cameAfter(late);
            EXPECT_EQ(RestingReads(budget), expectedRest) << "probe " << probe;
            expectedRest = std::min(expectedRest * 2, SpinBudget::kLongestRest);
        }
        EXPECT_EQ(expectedRest, SpinBudget::kLongestRest);
    }
}

// The thread lost its processor while it looked: rests grow as with slow answers, and only a
// long run of answers caught in the spin brings them down again.
TEST(SpinBudget, PreemptionRestsTheSpinAndCaughtAnswersShortenTheNextRest) {
    SpinBudget budget;
    budget.nextSpin(kInARun);
    budget.preempted();
    EXPECT_EQ(RestingReads(budget), SpinBudget::kFirstRest);
    budget.preempted();
    EXPECT_EQ(RestingReads(budget), 2 * SpinBudget::kFirstRest);
    budget.preempted();
    EXPECT_EQ(RestingReads(budget), 4 * SpinBudget::kFirstRest);
    for (int caught = 0; caught < SpinBudget::kCatchesThatShortenTheRest; ++caught)
        budget.caughtAfter(1us);
    budget.preempted();
    EXPECT_EQ(RestingReads(budget), 4 * SpinBudget::kFirstRest)
        << "the next rest, of 8 x kFirstRest reads, halved once";
}

}  // namespace
