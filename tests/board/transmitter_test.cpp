// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/transmitter.h"

#include <gtest/gtest.h>

#include <string>

namespace board_test {
namespace {

using board::kMicrosPerMilli;
using board::kMicrosPerSecond;
using board::LineFaults;
using board::Micros;
using board::OutputQueue;
using board::Transmitter;

// Queues n bytes in answers of at most 100, so 250 goes in as 100, 100 and 50. A failed ASSERT
// leaves only this helper, not the calling test.
void Fill(OutputQueue& queue, std::size_t n) {
    while (n > 0) {
        std::size_t chunk = std::min<std::size_t>(n, 100);
        ASSERT_TRUE(queue.pushAnswer(std::string(chunk, 'x')));
        n -= chunk;
    }
}

// Sends everything the transmitter lets out between `from` and `to`, in 1 ms steps.
std::string SendBetween(Transmitter& line, OutputQueue& queue, Micros from, Micros to) {
    std::string sent;
    for (Micros t = from; t <= to; t += kMicrosPerMilli) {
        // The chunk is copied before sent(), which takes those bytes off what fill() hands out.
        const std::string& chunk = line.fill(queue, t);
        sent += chunk;
        line.sent(chunk.size());
    }
    return sent;
}

// No time has passed at 0, so nothing is due. Each of the five steps from 1 to 5 ms then earns
// 1000 / 10 = 100 bytes.
TEST(Transmitter, SendsTenMicrosecondsAByte) {
    OutputQueue queue;
    Fill(queue, 1000);
    Transmitter line;
    EXPECT_EQ(SendBetween(line, queue, 0, 0).size(), 0u);
    EXPECT_EQ(SendBetween(line, queue, kMicrosPerMilli, 5 * kMicrosPerMilli).size(), 500u);
}

// A second is worth 100,000 bytes at full pace. The queue must hold at least a burst, or it would
// run dry before the limit showed.
TEST(Transmitter, CatchesUpNoMoreThanABurstAfterSleeping) {
    OutputQueue queue;
    Fill(queue, 1200);
    Transmitter line;
    std::size_t n = line.fill(queue, kMicrosPerSecond).size();
    EXPECT_EQ(n, static_cast<std::size_t>(Transmitter::kBurst / Transmitter::kByteTime));
}

// Of the 100 bytes due at 1 ms, 70 stay pending. The second fill() at the same time returns just
// those and takes nothing more from the queue, which keeps 300 - 100 = 200.
TEST(Transmitter, UnsentBytesWaitAndHoldTheLine) {
    OutputQueue queue;
    Fill(queue, 300);
    Transmitter line;
    EXPECT_EQ(line.fill(queue, kMicrosPerMilli).size(), 100u);
    line.sent(30);  // the host's buffer took only 30
    const std::string& pending = line.fill(queue, kMicrosPerMilli);
    EXPECT_EQ(pending.size(), 70u);
    EXPECT_EQ(queue.size(), 200u);
}

// The queue still drains by 100 bytes a millisecond, so 500 of the 1000 are gone though none
// reached the host.
TEST(Transmitter, SilentLineSendsNothingAtTheSamePace) {
    OutputQueue queue;
    Fill(queue, 1000);
    Transmitter line(LineFaults{.silent = true});
    EXPECT_EQ(SendBetween(line, queue, 0, 5 * kMicrosPerMilli), "");
    EXPECT_EQ(queue.size(), 500u);
}

TEST(Transmitter, GarbageComesAtItsRateMixedIntoTheOutput) {
    OutputQueue queue;
    Transmitter line(LineFaults{.garbagePerSecond = 2000, .garbagePattern = 7});
    std::string noise = SendBetween(line, queue, 0, kMicrosPerSecond);
    EXPECT_EQ(noise.size(), 2000u);
    EXPECT_GT(noise.find_first_not_of(noise[0]), 0u);  // not one byte over and over

    // Ten more steps bring about 20 bytes of garbage beside the 50 queued ones; the check asks for
    // 10, which leaves slack. The empty queue shows that garbage does not crowd out real output.
    Fill(queue, 50);
    std::string mixed = SendBetween(line, queue, kMicrosPerSecond + kMicrosPerMilli,
                                    kMicrosPerSecond + 10 * kMicrosPerMilli);
    EXPECT_GE(mixed.size(), 50u + 10u);
    EXPECT_EQ(queue.size(), 0u);
}

// With no faults set and nothing queued there is no reason to wake. Ten bytes need only 100
// microseconds of line time, yet the wake comes at a full millisecond.
TEST(Transmitter, WakesOnlyWhenThereIsSomethingToSend) {
    OutputQueue queue;
    Transmitter line;
    EXPECT_EQ(line.nextWake(queue, 0), board::kNever);
    Fill(queue, 10);
    EXPECT_EQ(line.nextWake(queue, 0), kMicrosPerMilli);
}

}  // namespace
}  // namespace board_test
