// How a read waits for a prompt answer: it keeps to the faster of spinning and sleeping, as
// measured by the answers it got, and tries the other way now and then.

#include "serial/wait_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using std::chrono::microseconds;

// Runs `waits` waits on a machine where an answer takes `spinning` after a spin and
// `sleeping` after poll(); gives the ways taken, "s" spinning and "p" poll().
std::string Waits(serial::WaitChoice& choice, int waits, microseconds spinning,
                  microseconds sleeping) {
    std::string ways;
    for (int i = 0; i < waits; ++i) {
        const bool spin = choice.spinNext();
        ways += spin ? 's' : 'p';
        choice.note(spin, spin ? spinning : sleeping);
    }
    return ways;
}

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

const std::string kFifteenSpins(15, 's');
const std::string kFifteenPolls(15, 'p');

TEST(WaitChoice, IdleMachineKeepsSpinningAndTriesPollEverySixteenthWait) {
    serial::WaitChoice choice;
    EXPECT_EQ(Waits(choice, 34, microseconds(30), microseconds(80)),
              "sp" + Repeated(kFifteenSpins + "p", 2));
}

TEST(WaitChoice, BusyMachineKeepsToPollAndTriesSpinningEverySixteenthWait) {
    serial::WaitChoice choice;
    EXPECT_EQ(Waits(choice, 34, microseconds(150), microseconds(60)),
              "sp" + Repeated(kFifteenPolls + "s", 2));
}

TEST(WaitChoice, TurnsToPollWithinAFewWaitsWhenTheMachineGetsBusy) {
    serial::WaitChoice choice;
    Waits(choice, 40, microseconds(30), microseconds(80));
    const std::string busy = Waits(choice, 32, microseconds(400), microseconds(80));
    // Two slow spins pull the average past poll()'s; then only the trials spin.
    EXPECT_EQ(busy.substr(0, 8), "sspppppp") << busy;
    EXPECT_EQ(std::count(busy.begin(), busy.end(), 's'), 4) << busy;
}

TEST(WaitChoice, SlowAnswersDoNotCount) {
    serial::WaitChoice choice;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(choice.spinNext()) << "spinning is not measured yet";
        choice.note(true, serial::WaitChoice::kPromptAnswer + microseconds(1));
    }
    choice.note(true, microseconds(50));
    EXPECT_FALSE(choice.spinNext()) << "poll() is not measured yet";
    choice.note(false, microseconds(40));
    choice.note(false, microseconds(300'000));  // a board that took its time
    EXPECT_EQ(Waits(choice, 15, microseconds(50), microseconds(40)), kFifteenPolls);
}

}  // namespace
