// SPDX-License-Identifier: GPL-3.0-or-later
// How long before its end a wait stops sleeping: learned from how late the sleeps woke. What
// must hold: the first waits are as exact as the system's worst case allows, a system that
// wakes its sleepers on time soon costs a short spin only, a late wake-up widens the spin at
// once, and the spin never leaves its bounds.

#include "serial/wake_lateness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;
using serial::WakeLateness;
using Duration = WakeLateness::Duration;

constexpr Duration kCeiling = 1500us;

// The stretch after the sleeps woke `late` each, in that order.
Duration StretchAfter(const std::vector<Duration>& late) {
    WakeLateness lateness(kCeiling);
    for (const Duration wake : late)
        lateness.woke(wake);
    return lateness.stretch();
}

std::vector<Duration> Round(Duration late, int sleeps = WakeLateness::kRound) {
    return std::vector<Duration>(static_cast<std::size_t>(sleeps), late);
}

std::vector<Duration> Then(std::vector<Duration> first, const std::vector<Duration>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(WakeLateness, LearnsTheSpinFromTheLatestWakeUpOfEachRound) {
    struct Case {
        const char* what;
        std::vector<Duration> late;
        Duration stretch;
    };
    const std::vector<Case> cases = {
        {"no sleep yet: the system's worst case", {}, kCeiling},
        {"a round not yet complete keeps it", Round(60us, WakeLateness::kRound - 1), kCeiling},
        {"a round woken 60 us late: half as much again and the margin", Round(60us), 140us},
        {"one late wake-up in the round counts", Then(Round(20us, 31), {200us}), 350us},
        {"wake-ups on time: the floor", Round(5us), WakeLateness::kFloor},
        {"sleeps that ended early: the floor", Round(-300us), WakeLateness::kFloor},
        {"a round that woke very late: the worst case, no more", Round(4000us), kCeiling},
        {"a good round after a bad one narrows again", Then(Round(4000us), Round(60us)), 140us},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StretchAfter(c.late).count(), c.stretch.count()) << c.what;
}

// A wake-up later than the stretch made that wait end late: the next wait is wider at once,
// not only at the round's end.
TEST(WakeLateness, AWakeUpLaterThanTheStretchWidensItAtOnce) {
    WakeLateness lateness(kCeiling);
    for (int i = 0; i < WakeLateness::kRound; ++i)
        lateness.woke(60us);
    ASSERT_EQ(lateness.stretch(), 140us);
    lateness.woke(100us);  // within the stretch: no change before the round ends
    EXPECT_EQ(lateness.stretch(), 140us);
    lateness.woke(400us);
    EXPECT_EQ(lateness.stretch(), 650us);
    lateness.woke(5000us);
    EXPECT_EQ(lateness.stretch(), kCeiling);
}

TEST(WakeLateness, ACeilingBelowTheFloorIsTheFloor) {
    WakeLateness lateness(10us);
    EXPECT_EQ(lateness.stretch(), WakeLateness::kFloor);
    for (int i = 0; i < WakeLateness::kRound; ++i)
        lateness.woke(1000us);
    EXPECT_EQ(lateness.stretch(), WakeLateness::kFloor);
}

}  // namespace
