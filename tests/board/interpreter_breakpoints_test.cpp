// SPDX-License-Identifier: GPL-3.0-or-later
// Breakpoints hold the program before the instruction at their address; Go runs that
// instruction and goes on to the next breakpoint; a step runs one instruction, held or not.

#include <gtest/gtest.h>

#include "program_runner.h"

namespace board_test {
namespace {

using board::kMicrosPerMilli;
using O = Opcode;

board::Interpreter::Breakpoints At(std::initializer_list<std::size_t> addresses) {
    board::Interpreter::Breakpoints breakpoints;
    for (std::size_t address : addresses)
        breakpoints.set(address);
    return breakpoints;
}

// A = A + 1, Print A, Goto 0: each pass prints the next number.
const std::vector<std::uint16_t> kCounter = {Word(O::Increment), Word(O::PrintA), Word(O::Goto, 0)};

TEST(InterpreterBreakpoints, HoldBeforeTheInstructionAndGoRunsOnToTheNext) {
    ProgramRunner run;
    run.interpreter.setBreakpoints(At({1}));
    run.start(kCounter);
    run.runFor(10 * kMicrosPerMilli);
    EXPECT_TRUE(run.interpreter.paused());
    EXPECT_EQ(run.interpreter.programCounter(), 1);
    EXPECT_EQ(run.interpreter.registers().a, 1);
    EXPECT_EQ(run.printed, "") << "held before Print A";

    for (const char* printed : {"1\r\n", "1\r\n2\r\n", "1\r\n2\r\n3\r\n"}) {
        run.interpreter.resume(run.now);
        run.runFor(10 * kMicrosPerMilli);
        EXPECT_EQ(run.printed, printed);
        EXPECT_TRUE(run.interpreter.paused());
        EXPECT_EQ(run.interpreter.programCounter(), 1);
    }
}

TEST(InterpreterBreakpoints, ABreakpointOnTheFirstInstructionHoldsTheStart) {
    ProgramRunner run;
    run.interpreter.setBreakpoints(At({0}));
    run.start(kCounter);
    run.runFor(5 * kMicrosPerMilli);
    EXPECT_TRUE(run.interpreter.paused());
    EXPECT_EQ(run.interpreter.programCounter(), 0);
    EXPECT_EQ(run.interpreter.executed(), 0u);
}

TEST(InterpreterBreakpoints, StepsRunOneInstructionEachOverBreakpoints) {
    ProgramRunner run;
    run.interpreter.setBreakpoints(At({0, 1, 2}));
    run.start(kCounter);
    run.runFor(kMicrosPerMilli);
    for (int expected : {1, 2, 0, 1}) {
        ASSERT_TRUE(run.interpreter.stepOnce(run.now));
        run.drain();
        EXPECT_EQ(run.interpreter.programCounter(), expected);
    }
    EXPECT_EQ(run.printed, "1\r\n");
}

TEST(InterpreterBreakpoints, NoneHeldOnceTheyAreTakenAway) {
    ProgramRunner run;
    run.interpreter.setBreakpoints(At({1}));
    run.start(kCounter);
    run.runFor(kMicrosPerMilli);
    ASSERT_TRUE(run.interpreter.paused());
    run.interpreter.setBreakpoints({});
    run.interpreter.resume(run.now);
    run.runFor(kMicrosPerMilli);
    EXPECT_FALSE(run.interpreter.paused());
    EXPECT_GT(run.printed.size(), 20u);
}

// A print held for room in the output queue is tried again, not taken for a new arrival.
TEST(InterpreterBreakpoints, APrintThatWaitsForRoomIsNotHeldAgain) {
    ProgramRunner run;
    run.interpreter.setBreakpoints(At({1}));
    run.start({Word(O::LoadA, 100), /*1*/ Word(O::PrintA), Word(O::Goto, 1)});
    run.interpreter.runUntil(kMicrosPerMilli);
    ASSERT_TRUE(run.interpreter.paused());
    // Fill the queue by holding and going on without emptying it.
    std::uint64_t prints = 0;
    for (int i = 0; i < 5000 && run.interpreter.state() != board::ProgramState::BlockedOnOutput;
         ++i) {
        run.interpreter.resume(run.now);
        run.now += kMicrosPerMilli;
        run.interpreter.runUntil(run.now);
        prints = run.interpreter.printCount();
    }
    ASSERT_EQ(run.interpreter.state(), board::ProgramState::BlockedOnOutput);
    EXPECT_FALSE(run.interpreter.paused()) << "waiting for room, not held";
    run.drain();
    run.now += kMicrosPerMilli;
    run.interpreter.runUntil(run.now);
    EXPECT_EQ(run.interpreter.printCount(), prints + 1) << "the waiting print went out";
    EXPECT_TRUE(run.interpreter.paused()) << "and the program is held at the next pass";
}

}  // namespace
}  // namespace board_test
