// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "program_runner.h"

namespace board_test {
namespace {

using board::kMicrosPerMilli;
using board::kMicrosPerSecond;
using board::ProgramState;
using O = Opcode;

// One row of the program table: the words are loaded from address 0 and run for 50 ms on a board
// of their own, then the output, the registers (in the order a, b, c, d), the state and the stack
// depth are compared with the row.
struct ProgramCase {
    const char* name;
    std::vector<std::uint16_t> words;
    std::string printed;
    board::Registers registers;
    // Rows that leave these two out expect a program that has ended with an empty stack.
    // Initialisation goes by position, so a row that gives a stack depth must give the state
    // before it.
    ProgramState state = ProgramState::Stopped;
    std::size_t stackDepth = 0;
};

// Each row of kPrograms becomes a test of its own through the instantiation below the table.
class ProgramTable : public testing::TestWithParam<ProgramCase> {};

// The rows check how a program ends as much as what it prints. In the row with 17 nested calls A
// is incremented before each Gosub: 16 calls fill the stack, the 17th ends the program, and so A
// is 17 while the depth stays at 16.
TEST_P(ProgramTable, PrintsAndEndsInTheExpectedState) {
    const ProgramCase& c = GetParam();
    ProgramRunner run;
    run.start(c.words);
    // At 10 us an instruction this is room for 5000 of them after the first. The longest row that
    // ends, the 256 turns of the D loop, needs 514, about 5.1 ms. The endless loop runs LoadB and
    // then 2500 pairs of Add and Goto, which leaves 2500 - 9 * 256 = 196 in A; a change to this
    // time changes that row's result.
    run.runFor(50 * kMicrosPerMilli);
    EXPECT_EQ(run.printed, c.printed);
    EXPECT_EQ(run.interpreter.state(), c.state);
    EXPECT_EQ(run.interpreter.stackDepth(), c.stackDepth);
    const board::Registers& r = run.interpreter.registers();
    EXPECT_EQ(r.a, c.registers.a);
    EXPECT_EQ(r.b, c.registers.b);
    EXPECT_EQ(r.c, c.registers.c);
    EXPECT_EQ(r.d, c.registers.d);
}

// The comment before a word gives its address where a jump goes to it.
const ProgramCase kPrograms[] = {
    {"CountdownWithCStarGoto",
     {Word(O::LoadC, 3), /*1*/ Word(O::MoveCToA), Word(O::PrintA), Word(O::CountCGoto, 1),
      Word(O::End)},
     "3\r\n2\r\n1\r\n",
     {1, 0, 0, 0}},
    {"DStarGotoFromZeroLoops256Times",
     {Word(O::LoadD, 0), /*1*/ Word(O::Increment), Word(O::CountDGoto, 1), Word(O::PrintA)},
     "0\r\n",
     {0, 0, 0, 0}},
    {"NestedGosubReturnsInOrder",
     {Word(O::Gosub, 4), Word(O::PrintA), Word(O::End), Word(O::Nop),
      /*4*/ Word(O::LoadA, 1), Word(O::Gosub, 8), Word(O::Increment), Word(O::Return),
      /*8*/ Word(O::ShiftLeft), Word(O::Return)},
     "3\r\n",
     {3, 0, 0, 0}},
    {"SeventeenthNestedGosubEndsTheProgram",
     {/*0*/ Word(O::Increment), Word(O::Gosub, 0)},
     "",
     {17, 0, 0, 0},
     ProgramState::Stopped,
     16},
    {"ReturnWithEmptyStackEndsTheProgram",
     {Word(O::LoadA, 5), Word(O::Return), Word(O::PrintA)},
     "",
     {5, 0, 0, 0}},
    {"GosubToFirmwareRoutineComesBackAtOnce",
     {Word(O::Gosub, 245), Word(O::LoadA, 7), Word(O::PrintA), Word(O::End), Word(O::LoadA, 9)},
     "7\r\n",
     {7, 0, 0, 0}},
    {"DataMemoryStoresAndLoadsWithPostIncrement",
     {Word(O::LoadB, 10), Word(O::LoadA, 42), Word(O::StoreIndirect), Word(O::LoadA, 43),
      Word(O::StoreIndirect), Word(O::LoadB, 10), Word(O::LoadIndirect), Word(O::PrintA),
      Word(O::LoadIndirect), Word(O::PrintA), Word(O::End)},
     "42\r\n43\r\n",
     {43, 12, 0, 0}},
    {"DataPointerWrapsFrom255To0",
     {Word(O::LoadB, 255), Word(O::LoadA, 9), Word(O::StoreIndirect), Word(O::LoadA, 0),
      Word(O::LoadB, 255), Word(O::LoadIndirect), Word(O::End)},
     "",
     {9, 0, 0, 0}},
    {"MovesBetweenRegisters",
     {Word(O::LoadA, 1), Word(O::MoveAToB), Word(O::LoadA, 2), Word(O::MoveAToC), Word(O::LoadA, 3),
      Word(O::MoveAToD), Word(O::MoveBToA), Word(O::PrintA), Word(O::MoveCToA), Word(O::PrintA),
      Word(O::MoveDToA), Word(O::PrintA), Word(O::End)},
     "1\r\n2\r\n3\r\n",
     {3, 1, 2, 3}},
    {"EndStopsBeforeTheNextWord",
     {Word(O::LoadA, 1), Word(O::End), Word(O::LoadA, 2), Word(O::PrintA)},
     "",
     {1, 0, 0, 0}},
    {"UnknownOpcodesActAsNop",
     {0x0000, 0xFF12, 0x0512, 0x4B00, 0x1C07, Word(O::LoadA, 3), Word(O::PrintA), Word(O::End)},
     "3\r\n",
     {3, 0, 0, 0}},
    {"RunningOffTheProgramEndsIt", {Word(O::LoadA, 5)}, "", {5, 0, 0, 0}},
    {"PrintWritesDecimalWithCrLf",
     {Word(O::LoadA, 0), Word(O::PrintA), Word(O::LoadA, 9), Word(O::PrintA), Word(O::LoadA, 255),
      Word(O::PrintA), Word(O::End)},
     "0\r\n9\r\n255\r\n",
     {255, 0, 0, 0}},
    {"GotoLoopRunsOn",
     {Word(O::LoadB, 1), /*1*/ Word(O::Add), Word(O::Goto, 1)},
     "",
     {static_cast<std::uint8_t>(2500 % 256), 1, 0, 0},  // 5000 instructions in 50 ms
     ProgramState::Running},
};

// The row's name becomes part of the test's name, so GoogleTest needs it unique and made of
// letters and digits, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Programs, ProgramTable, testing::ValuesIn(kPrograms),
                         [](const auto& row) { return std::string(row.param.name); });

// Operands and result of one operation on A. The parameter is the low byte of the instruction
// word; it matters for AndConst and OrConst, whose second operand it is, and is 0 in the other
// rows, which work on A alone or on A and B.
struct ArithmeticCase {
    std::uint8_t a, b;
    Opcode op;
    std::uint8_t parameter;
    std::uint8_t expected;
};

// Results keep their low eight bits: 200 + 100 = 300 gives 44, 10 - 20 gives 246, and 16 * 17 =
// 272 gives 16. Division drops the remainder, 200 / 7 = 28, and a divisor of 0 gives 255 whatever
// A holds, even 0.
TEST(Interpreter, ArithmeticWrapsModulo256) {
    const ArithmeticCase cases[] = {
        {255, 0, O::Increment, 0, 0},       {0, 0, O::Decrement, 0, 255},
        {200, 100, O::Add, 0, 44},          {10, 20, O::Subtract, 0, 246},
        {16, 17, O::Multiply, 0, 16},       {200, 7, O::Divide, 0, 28},
        {200, 0, O::Divide, 0, 255},        {0, 0, O::Divide, 0, 255},
        {0xF0, 0x3C, O::And, 0, 0x30},      {0xF0, 0x3C, O::Or, 0, 0xFC},
        {0xF0, 0x3C, O::Xor, 0, 0xCC},      {0x81, 0, O::ShiftLeft, 0, 0x02},
        {0x81, 0, O::ShiftRight, 0, 0x40},  {0x0F, 0, O::Not, 0, 0xF0},
        {0xF0, 0, O::AndConst, 0x3C, 0x30}, {0xF0, 0, O::OrConst, 0x0F, 0xFF},
    };
    // A new runner for each row keeps registers and output of one row out of the next.
    for (const ArithmeticCase& c : cases) {
        ProgramRunner run;
        run.start(
            {Word(O::LoadA, c.a), Word(O::LoadB, c.b), Word(c.op, c.parameter), Word(O::End)});
        run.runFor(kMicrosPerMilli);
        // The casts to int make the failure message readable: a std::uint8_t would be streamed as
        // a character, and a scoped opcode not at all.
        EXPECT_EQ(run.interpreter.registers().a, c.expected)
            << "opcode 0x" << std::hex << int(c.op) << " on " << std::dec << int(c.a) << ", "
            << int(c.b);
    }
}

// The rows with 200 and 255 tell unsigned from signed comparison: as signed bytes 200 would be -56
// and 255 would be -1, and each of these four jumps would go the other way. The rows with equal
// operands show that greater and less are strict.
TEST(Interpreter, ConditionalJumpsCompareUnsigned) {
    struct IfCase {
        Opcode op;
        std::uint8_t a, b;
        bool jumps;
    };
    const IfCase cases[] = {
        {O::IfEqualGoto, 5, 5, true},       {O::IfEqualGoto, 5, 6, false},
        {O::IfGreaterGoto, 200, 100, true}, {O::IfGreaterGoto, 100, 100, false},
        {O::IfGreaterGoto, 1, 255, false},  {O::IfLessGoto, 1, 255, true},
        {O::IfLessGoto, 7, 7, false},       {O::IfLessGoto, 255, 0, false},
    };
    for (const IfCase& c : cases) {
        ProgramRunner run;
        // Prints 1 when the jump to address 6 is taken, 0 when it falls through.
        run.start({Word(O::LoadA, c.a), Word(O::LoadB, c.b), Word(c.op, 6), Word(O::LoadA, 0),
                   Word(O::PrintA), Word(O::End), /*6*/ Word(O::LoadA, 1), Word(O::PrintA),
                   Word(O::End)});
        // Both ways through the program are six instructions long, 60 us, so a millisecond is
        // ample. The End at address 5 keeps the path without a jump from running on into the
        // second print.
        run.runFor(kMicrosPerMilli);
        EXPECT_EQ(run.printed, c.jumps ? "1\r\n" : "0\r\n")
            << "opcode 0x" << std::hex << int(c.op) << " with " << std::dec << int(c.a) << ", "
            << int(c.b);
    }
}

// The program stops at InputA until a number is offered, then goes on with that number in A. Its
// Goto leads back to InputA, so one run shows two waits in a row.
TEST(Interpreter, InputAWaitsForTheHostsNumber) {
    ProgramRunner run;
    run.start({Word(O::InputA), Word(O::Increment), Word(O::PrintA), Word(O::Goto, 0)});
    // Time for some 2000 instructions: the program is held by the missing number and not by its
    // pace.
    run.runFor(20 * kMicrosPerMilli);
    EXPECT_EQ(run.interpreter.state(), ProgramState::WaitingForInput);
    EXPECT_EQ(run.printed, "");

    EXPECT_TRUE(run.interpreter.offerInput(41, run.now));
    run.runFor(kMicrosPerMilli);
    EXPECT_EQ(run.printed, "42\r\n");
    EXPECT_EQ(run.interpreter.state(), ProgramState::WaitingForInput);

    // 255 is accepted as input like any other byte; the increment after it wraps A to 0, which is
    // the second line printed.
    EXPECT_TRUE(run.interpreter.offerInput(255, run.now));
    run.runFor(kMicrosPerMilli);
    EXPECT_EQ(run.printed, "42\r\n0\r\n");
}

// A number offered to a program that is busy elsewhere returns false and is dropped: A keeps its 3
// and does not become 99.
TEST(Interpreter, InputIsRefusedWhenTheProgramDoesNotWait) {
    ProgramRunner run;
    run.start({Word(O::LoadA, 3), /*1*/ Word(O::Goto, 1)});
    run.runFor(kMicrosPerMilli);
    EXPECT_FALSE(run.interpreter.offerInput(99, run.now));
    EXPECT_EQ(run.interpreter.registers().a, 3);
}

// Instructions fall due at 0, 10, 20 ... 10,000 us. The run includes its end time, so the last of
// these counts too: 1000 intervals, 1001 instructions.
TEST(Interpreter, RunsAHundredInstructionsAMillisecond) {
    ProgramRunner run;
    run.start({Word(O::Goto, 0)});
    run.runFor(10 * kMicrosPerMilli);
    EXPECT_EQ(run.interpreter.executed(), 1001u);  // the first is due at once
}

TEST(Interpreter, DelaysTakeTheirTime) {
    struct DelayCase {
        Opcode op;
        std::uint8_t count;
        // The delay alone, without the 10 us that the delay instruction takes like any other.
        Micros length;
    };
    // One row for each delay opcode, and a count of 0, which adds nothing: the print is then due
    // after 20 us, as if the delay were a Nop.
    const DelayCase cases[] = {
        {O::DelayMicros, 250, 250},
        {O::DelayMillis, 7, 7 * kMicrosPerMilli},
        {O::DelaySeconds, 2, 2 * kMicrosPerSecond},
        {O::DelayMinutes, 1, 60 * kMicrosPerSecond},
        {O::DelayMillis, 0, 0},
    };
    for (const DelayCase& c : cases) {
        ProgramRunner run;
        run.start({Word(c.op, c.count), Word(O::LoadA, 1), Word(O::PrintA), Word(O::End)});
        // Delay and the load take 10 us each; the print is due 20 us after the delay.
        Micros printDue = c.length + 2 * board::Interpreter::kInstructionTime;
        // The two runs enclose the print to the microsecond. For DelayMicros with 250 it is due at
        // 270 us: nothing may be printed by 269, and the line must be there at 270.
        run.runFor(printDue - 1);
        EXPECT_EQ(run.printed, "") << int(c.op) << " x " << int(c.count);
        run.runFor(1);
        EXPECT_EQ(run.printed, "1\r\n") << int(c.op) << " x " << int(c.count);
    }
}

// The pause comes 400 ms into a delay of one second and so leaves 600 ms of it. The five seconds
// spent paused must not count towards the delay, and going on must not start it anew.
TEST(Interpreter, PauseStopsAtOnceAndGoFinishesTheDelay) {
    ProgramRunner run;
    run.start({Word(O::DelaySeconds, 1), Word(O::LoadA, 8), Word(O::PrintA), Word(O::End)});
    run.runFor(400 * kMicrosPerMilli);
    run.interpreter.pause(run.now);
    run.runFor(5 * kMicrosPerSecond);
    EXPECT_EQ(run.printed, "");
    EXPECT_TRUE(run.interpreter.paused());
    // A paused program has nothing due, although its delay is unfinished; it takes resume() to
    // give it a due time again.
    EXPECT_EQ(run.interpreter.nextDue(), board::kNever);

    run.interpreter.resume(run.now);
    // With 600 ms left, the print comes 600.02 ms after resuming. It must be missing after 595 ms,
    // which shows that the paused time was not counted, and present after 605 ms, which shows that
    // the delay was not restarted.
    run.runFor(595 * kMicrosPerMilli);
    EXPECT_EQ(run.printed, "");
    run.runFor(10 * kMicrosPerMilli);
    EXPECT_EQ(run.printed, "8\r\n");
}

// A turn of this loop takes 1.04 ms, so ten lines are out when the pause comes. None may be added
// during the pause, and the loop must go on printing afterwards.
TEST(Interpreter, PauseHoldsAPrintLoopAndGoResumesIt) {
    ProgramRunner run;
    run.start({Word(O::Increment), Word(O::PrintA), Word(O::DelayMillis, 1), Word(O::Goto, 0)});
    run.runFor(10 * kMicrosPerMilli);
    run.interpreter.pause(run.now);
    std::string beforePause = run.printed;
    run.runFor(100 * kMicrosPerMilli);
    EXPECT_EQ(run.printed, beforePause);
    run.interpreter.resume(run.now);
    run.runFor(10 * kMicrosPerMilli);
    EXPECT_GT(run.printed.size(), beforePause.size());
    // The output ends in CR LF, so neither the pause nor the end of the run left a line half
    // printed.
    EXPECT_EQ(run.printed.rfind("\r\n"), run.printed.size() - 2);
}

// A print needs room for its whole line. "100" with CR LF takes five bytes, so the program blocks
// once fewer than five are free, which leaves the queue at most four bytes short of its capacity.
TEST(Interpreter, PrintWaitsForRoomInTheOutputQueue) {
    ProgramRunner run;
    run.start({Word(O::LoadA, 100), /*1*/ Word(O::PrintA), Word(O::Goto, 1)});
    run.interpreter.runUntil(100 * kMicrosPerMilli);  // nobody empties the queue
    EXPECT_EQ(run.interpreter.state(), ProgramState::BlockedOnOutput);
    EXPECT_LE(run.output.size(), board::OutputQueue::kCapacity);
    EXPECT_GT(run.output.size(), board::OutputQueue::kCapacity - 5);
    // Only room in the queue can wake the program, not the passing of time, so no due time is
    // given.
    EXPECT_EQ(run.interpreter.nextDue(), board::kNever);

    // 500 bytes are a hundred whole lines, so taking them out leaves the queue at the start of a
    // line. The check for a multiple of five below relies on this: another size here could leave a
    // cut line at the front.
    char sink[500];
    run.output.pop(sink, sizeof sink);
    run.interpreter.runUntil(101 * kMicrosPerMilli);
    EXPECT_GT(run.output.size(), board::OutputQueue::kCapacity - 5);
    EXPECT_EQ(run.output.size() % 5, 0u);  // only whole "100" CR LF lines
}

// Reads and writes of the ports in one program. The eight pins are either outputs (0xF0) or pulled
// (0x0C up, 0x03 down), none floats, and so the value read does not depend on the time. Pout is
// set again from A after the reads: B holds the pins under 0x5A while the model ends with 0x33.
TEST(Interpreter, PortCommandsReachTheIoModel) {
    ProgramRunner run;
    run.start({Word(O::SetPdir, 0xF0), Word(O::SetPout, 0x5A), Word(O::SetPullup, 0x0C),
               Word(O::SetPulldown, 0x03), Word(O::ReadPin), Word(O::MoveAToB), Word(O::ReadPin0),
               Word(O::MoveAToC), Word(O::LoadA, 77), Word(O::Pwm1FromA), Word(O::SetPwm2, 66),
               Word(O::LoadA, 0x33), Word(O::PoutFromA), Word(O::End)});
    run.runFor(kMicrosPerMilli);
    EXPECT_EQ(run.io.pdir(), 0xF0);
    EXPECT_EQ(run.io.pout(), 0x33);
    EXPECT_EQ(run.io.pullup(), 0x0C);
    EXPECT_EQ(run.io.pulldown(), 0x03);
    EXPECT_EQ(run.io.pwm(1), 77);
    EXPECT_EQ(run.io.pwm(2), 66);
    // Outputs 0x50 from Pout, pull-ups 0x0C, pull-downs 0x00: Pin = 0x5C, Pin0 = 0.
    EXPECT_EQ(run.interpreter.registers().b, 0x5C);
    // ReadPin and ReadPin0 both leave their result in A, so the program moves each one away, to B
    // and to C, before the next load overwrites it.
    EXPECT_EQ(run.interpreter.registers().c, 0);
}

// A turn of the loop takes 10.04 ms, so the reads come at 0, 10.04, 20.08 and 30.12 ms and find
// steps 0, 10, 20 and 30 of the ramp. The fifth would come at 40.16 ms, after the run has ended.
TEST(Interpreter, AnalogueReadsFollowTheIoModel) {
    ProgramRunner run;
    board::Waveform ramp{};
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<std::uint8_t>(i);
    run.io.setWaveform(ramp);
    // Prints AD0 every 10 ms: the ramp advances one step a millisecond.
    run.start({Word(O::ReadAd0), Word(O::PrintA), Word(O::DelayMillis, 10), Word(O::Goto, 0)});
    run.runFor(35 * kMicrosPerMilli);
    EXPECT_EQ(run.printed, "0\r\n10\r\n20\r\n30\r\n");
}

// The first program is left inside a subroutine, waiting for input with one return address on the
// stack. Starting the second in that state must empty the stack and end the wait, but leave
// address 4 of the data memory alone.
TEST(Interpreter, NewStartClearsRegistersAndStackButKeepsDataMemory) {
    ProgramRunner run;
    run.start({Word(O::LoadB, 4), Word(O::LoadA, 99), Word(O::StoreIndirect), Word(O::Gosub, 5),
               Word(O::End), /*5*/ Word(O::InputA)});
    run.runFor(kMicrosPerMilli);
    EXPECT_EQ(run.interpreter.stackDepth(), 1u);
    // B is loaded again because the second program reads the address that the first one wrote; the
    // 99 in A can only come from there, as this program never loads it.
    run.start({Word(O::LoadB, 4), Word(O::LoadIndirect), Word(O::End)});
    run.runFor(kMicrosPerMilli);
    EXPECT_EQ(run.interpreter.registers().a, 99);
    EXPECT_EQ(run.interpreter.stackDepth(), 0u);
    EXPECT_EQ(run.interpreter.state(), ProgramState::Stopped);
}

}  // namespace
}  // namespace board_test
