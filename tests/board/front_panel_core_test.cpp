// SPDX-License-Identifier: GPL-3.0-or-later
// A front panel's commands and snapshots on the board core, with time passed in: stepping,
// speed, pins and analogue inputs driven from outside.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "board/board_core.h"
#include "board/opcodes.h"
#include "example_program.h"
#include "program_text.h"

namespace board_test {
namespace {

using board::BoardCommand;
using board::BoardCore;
using board::BoardSnapshot;
using board::kMicrosPerMilli;
using board::kMicrosPerSecond;
using board::Micros;
using board::Opcode;
using board::PinDrive;
using board::RunState;
using board::Word;

// A board driven by hand: bytes and commands in, time moved in 1 ms steps, output kept.
struct PanelHarness {
    board::MemoryProgramStore store;
    // Built on the store, which therefore has to be declared first.
    BoardCore core{store};
    Micros now = 0;
    // Collects program prints and answers to requests alike, in the order they arrive; ask takes
    // its answer out again.
    std::string printed;

    // Handles the bytes at the current time and doesn't move the clock. Just pass does that, so a
    // test can tell what happens at once from what needs time.
    void send(std::string_view bytes) {
        core.receive(bytes, now);
        core.advance(now);
        drain();
    }
    // Like send, for a command from the panel: whatever it sets off without time passing is done
    // and collected on return.
    void command(const BoardCommand& c) {
        core.apply(c, now);
        core.advance(now);
        drain();
    }
    // Moves the time first and then advances, since send and command have already advanced the
    // core to the current time. A duration of 0 does nothing.
    void pass(Micros duration) {
        Micros end = now + duration;
        while (now < end) {
            now = std::min(end, now + kMicrosPerMilli);
            core.advance(now);
            drain();
        }
    }
    void drain() {
        char buffer[512];
        // Goes on until pop returns 0, so output longer than the buffer is collected whole.
        while (std::size_t n = core.output().pop(buffer, sizeof buffer))
            printed.append(buffer, n);
    }
    // The answer to one request, taken from what arrives.
    std::string ask(std::string_view request) {
        // Remembers where the answer will begin, so it can be cut off afterwards and printed stays
        // as it was. Output of a running program in the same moment would be taken for part of the
        // answer.
        std::size_t before = printed.size();
        send(request);
        std::string answer = printed.substr(before);
        printed.resize(before);
        return answer;
    }
    BoardSnapshot snapshot() {
        BoardSnapshot s;
        core.takeSnapshot(now, s);
        return s;
    }
};

// The lines a counting program prints, both ends included: Count(3, 4) is "3\r\n4\r\n".
std::string Count(int from, int to) {
    std::string lines;
    for (int i = from; i <= to; ++i)
        lines += std::to_string(i) + "\r\n";
    return lines;
}

// counter.pbas: 0 A = 0, 1 Print A, 2 A = A + 1, 3 Delay ms = 100, 4 Goto 1.
TEST(FrontPanelCore, PauseThenStepRunsExactlyOneInstructionEachAndRunGoesOnWithoutAGap) {
    PanelHarness board;
    board.send(DownloadBytes('p', ExampleWords("counter.pbas")));
    // Prints come at 0 and 100 ms, and the second delay lasts until 200 ms. At 150 ms the delay
    // has begun, so the next instruction is already the Goto at 4.
    board.pass(150 * kMicrosPerMilli);  // in the delay after printing 1 and counting to 2
    board.command(BoardCommand::pause());
    BoardSnapshot before = board.snapshot();
    ASSERT_EQ(before.state, RunState::Paused);
    ASSERT_EQ(before.nextInstruction, 4);
    ASSERT_EQ(before.a, 2);

    board.pass(kMicrosPerSecond);  // a pause holds, however long
    // The executed count would give away an instruction run during the pause.
    EXPECT_EQ(board.snapshot().executed, before.executed);

    struct AfterStep {
        std::uint8_t next;
        std::uint8_t a;
        const char* printed;
    };
    // One round from the Goto on. Each row holds the state after its step: the address that comes
    // next, A, and what that single instruction printed.
    const AfterStep steps[] = {
        {1, 2, ""},       // Goto L1
        {2, 2, "2\r\n"},  // Print A
        {3, 3, ""},       // A = A + 1
    };
    std::uint64_t executed = before.executed;
    for (const AfterStep& expected : steps) {
        board.printed.clear();
        // No time passes between the steps, so the first one must run the Goto although 50 ms of
        // the delay are left.
        board.command(BoardCommand::step());
        BoardSnapshot s = board.snapshot();
        EXPECT_EQ(s.executed, ++executed);
        EXPECT_EQ(s.nextInstruction, expected.next);
        EXPECT_EQ(s.a, expected.a);
        EXPECT_EQ(board.printed, expected.printed);
        EXPECT_EQ(s.state, RunState::Paused);
    }
    board.printed.clear();
    board.command(BoardCommand::run());
    board.pass(kMicrosPerSecond);
    // The steps left A at 3 with the delay next, so running on prints 3 and then 4, each line
    // three characters long.
    EXPECT_EQ(board.printed.substr(0, 6), Count(3, 4));  // no count is lost or repeated
    EXPECT_EQ(board.snapshot().state, RunState::Running);
}

TEST(FrontPanelCore, TheLineStopAndGoAreThePanelsPauseAndRun) {
    struct Way {
        const char* name;
        std::string pauseBytes;  // empty: the panel's command
        std::string runBytes;
    };
    // Each way to pause is paired with each way to go on, since both the line and the panel must
    // act on the same pause.
    const Way ways[] = {{"I and J", "I", "J"},
                        {"Pause and Run", "", ""},
                        {"I then Run", "I", ""},
                        {"Pause then J", "", "J"}};
    for (const Way& way : ways) {
        PanelHarness board;
        board.send(DownloadBytes('p', ExampleWords("counter.pbas")));
        board.pass(50 * kMicrosPerMilli);
        if (way.pauseBytes.empty()) {
            board.command(BoardCommand::pause());
        } else {
            board.send(way.pauseBytes);
        }
        EXPECT_EQ(board.snapshot().state, RunState::Paused) << way.name;
        std::uint64_t executed = board.snapshot().executed;
        board.command(BoardCommand::step());
        EXPECT_EQ(board.snapshot().executed, executed + 1) << way.name;
        if (way.runBytes.empty()) {
            board.command(BoardCommand::run());
        } else {
            board.send(way.runBytes);
        }
        EXPECT_EQ(board.snapshot().state, RunState::Running) << way.name;
        board.pass(kMicrosPerSecond);
        // One round of counter.pbas is four instructions every 100 ms, about 40 in a second; 30
        // leaves a margin.
        EXPECT_GT(board.snapshot().executed, executed + 30) << way.name;
    }
}

TEST(FrontPanelCore, StepPausesARunningProgramAndRunsOneInstruction) {
    PanelHarness board;
    board.send(DownloadBytes('p', ExampleWords("counter.pbas")));
    // The program is now in its first delay, with the Goto at 4 to come next.
    board.pass(50 * kMicrosPerMilli);
    std::uint64_t executed = board.snapshot().executed;
    board.command(BoardCommand::step());
    // Time passes after the step to show that the program really stays paused.
    board.pass(kMicrosPerSecond);
    BoardSnapshot s = board.snapshot();
    EXPECT_EQ(s.state, RunState::Paused);
    EXPECT_EQ(s.executed, executed + 1);
    EXPECT_EQ(s.nextInstruction, 1);  // the Goto was run at once, not after the delay
}

TEST(FrontPanelCore, StepRunsNothingWithoutAnInstructionToRun) {
    PanelHarness board;
    board.command(BoardCommand::step());  // no program
    EXPECT_EQ(board.snapshot().executed, 0u);
    EXPECT_EQ(board.snapshot().state, RunState::Stopped);
    board.send(DownloadBytes('p', {Word(Opcode::InputA), Word(Opcode::End)}));
    // InputA can't finish without a number, so the address stays at 0 after both steps.
    board.command(BoardCommand::step());  // waits for a number, however often stepped
    board.command(BoardCommand::step());
    EXPECT_EQ(board.snapshot().nextInstruction, 0);
    board.send("7\r");
    // The number itself completes InputA, with no further step; the step below then runs the End.
    EXPECT_EQ(board.snapshot().a, 7);
    board.command(BoardCommand::step());
    EXPECT_EQ(board.snapshot().state, RunState::Stopped);
}

TEST(FrontPanelCore, EachSpeedRunsThatManyInstructionsASecond) {
    struct Pace {
        unsigned perSecond;
        double inTwoSeconds;
    };
    // Full speed is 100,000 instructions a second, one every 10 microseconds, hence 200,000 in two
    // seconds.
    const Pace paces[] = {{board::kFullSpeed, 200'000}, {1000, 2000}, {100, 200}, {10, 20}, {1, 2}};
    for (const Pace& pace : paces) {
        PanelHarness board;
        board.command(BoardCommand::speed(pace.perSecond));
        // A loop without delays, prints or input, so the speed setting alone limits it.
        board.send(DownloadBytes('p', {Word(Opcode::Increment), Word(Opcode::Goto, 0)}));
        // Taken after the download because send already advances the core and may have run an
        // instruction.
        std::uint64_t start = board.snapshot().executed;
        board.pass(2 * kMicrosPerSecond);
        BoardSnapshot s = board.snapshot();
        EXPECT_EQ(s.speed, pace.perSecond);
        auto ran = static_cast<double>(s.executed - start);
        // Two per cent, and one more for where the interval begins: at 1000 a second 41 either
        // way, at 1 a second just over one.
        EXPECT_NEAR(ran, pace.inTwoSeconds, 0.02 * pace.inTwoSeconds + 1) << pace.perSecond;
    }
}

TEST(FrontPanelCore, CounterAtTenASecondAdvancesTwentyInstructionsInTwoSeconds) {
    PanelHarness board;
    board.send(DownloadBytes('p', ExampleWords("counter.pbas")));
    board.command(BoardCommand::speed(10));
    std::uint64_t start = board.snapshot().executed;
    // Prints at 0.1, 0.5, 0.9, 1.3 and 1.7 s fall inside the two seconds, the one at 2.1 s
    // doesn't: five lines, 0 to 4.
    board.pass(2 * kMicrosPerSecond);
    auto ran = static_cast<double>(board.snapshot().executed - start);
    EXPECT_NEAR(ran, 20.0, 4.0);
    // Its 100 ms delay is no longer than an instruction at this pace: a print every 0.4 s,
    // the first at 0.1 s.
    EXPECT_EQ(board.printed, Count(0, 4));
}

TEST(FrontPanelCore, ASpeedChangeTakesEffectAtOnce) {
    PanelHarness board;
    board.command(BoardCommand::speed(1));
    board.send(DownloadBytes('p', {Word(Opcode::Increment), Word(Opcode::Goto, 0)}));
    board.pass(10 * kMicrosPerMilli);
    std::uint64_t slow = board.snapshot().executed;
    board.command(BoardCommand::speed(board::kFullSpeed));
    // At full speed 10 ms hold about 1000 instructions. If the wait set by the slow pace still
    // applied, there would be none.
    board.pass(10 * kMicrosPerMilli);
    EXPECT_GT(board.snapshot().executed, slow + 900);  // not after the rest of a second

    // A pause in between: the slow pace counts from the last instruction before it.
    board.command(BoardCommand::pause());
    board.pass(2 * kMicrosPerSecond);
    board.command(BoardCommand::run());
    board.command(BoardCommand::speed(1));
    std::uint64_t resumed = board.snapshot().executed;
    // The next instruction is due a second after the last: not yet at 0.5 s, done at 1.5 s, and
    // the one after it not before 2 s.
    board.pass(500 * kMicrosPerMilli);
    EXPECT_EQ(board.snapshot().executed, resumed);
    board.pass(kMicrosPerSecond);
    EXPECT_EQ(board.snapshot().executed, resumed + 1);
}

TEST(FrontPanelCore, APinDrivenFromOutsideOverridesPullsAndFloatingOnInputsOnly) {
    struct Case {
        const char* settings;  // Pdir, Pout, pull-up, pull-down
        PinDrive drive;
        int bit3;  // -1: floating, changes with time
    };
    // Pin 3 has the value 8, so K8 makes it an output, L8 sets it high, and M8 or N8 pulls it up
    // or down. As an input it follows the drive even against a pull. As an output it keeps the
    // level of Pout: K8 with L0 reads 0 though driven high.
    const Case cases[] = {
        {"K0\rL0\rM0\rN0\r", PinDrive::High, 1},      {"K0\rL0\rM0\rN0\r", PinDrive::Low, 0},
        {"K0\rL0\rM0\rN0\r", PinDrive::Released, -1}, {"K0\rL0\rM8\rN0\r", PinDrive::Low, 0},
        {"K0\rL0\rM0\rN8\r", PinDrive::High, 1},      {"K8\rL0\rM0\rN0\r", PinDrive::High, 0},
        {"K8\rL8\rM0\rN0\r", PinDrive::Low, 1},
    };
    for (const Case& c : cases) {
        PanelHarness board;
        board.send(c.settings);
        // Driven high first, so that the Released row tests letting go of a pin and not one that
        // was never driven.
        board.command(BoardCommand::drive(3, PinDrive::High));
        board.command(BoardCommand::drive(3, c.drive));
        std::set<std::string> seen;
        for (int i = 0; i < 40; ++i) {  // 280 ms: the floating counter's bit 3 moves twice
            // stoi stops at the CR, so the line end of the answer does no harm.
            int pins = std::stoi(board.ask("H"));
            seen.insert(std::to_string((pins >> 3) & 1));
            board.pass(7 * kMicrosPerMilli);
        }
        // A floating pin has to show both levels during the samples, any other just its one.
        std::set<std::string> expected{"0", "1"};
        if (c.bit3 >= 0) expected = {std::to_string(c.bit3)};
        EXPECT_EQ(seen, expected) << c.settings << static_cast<int>(c.drive);
        BoardSnapshot s = board.snapshot();
        // The snapshot reports the drive from outside even where the pin is an output and ignores
        // it. A released pin shows no level, although it was driven high before.
        bool driven = c.drive != PinDrive::Released;
        EXPECT_EQ((s.drivenPins >> 3) & 1, driven ? 1 : 0);
        EXPECT_EQ((s.drivenLevels >> 3) & 1, c.drive == PinDrive::High ? 1 : 0);
    }
}

TEST(FrontPanelCore, AnAnalogueOverrideHoldsItsValueAndAutoGoesBackToTheModel) {
    PanelHarness board;
    board.send("O100\r");
    // Lets AD1 settle at 100, so the later change to 30 starts from a known value.
    board.pass(500 * kMicrosPerMilli);
    board.command(BoardCommand::analogue(0, 200));
    board.command(BoardCommand::analogue(1, 7));
    std::set<std::string> ad0;
    // Twenty samples 13 ms apart cover 260 ms, more than one pass of the 256-step waveform, so an
    // AD0 still playing it would show other values.
    for (int i = 0; i < 20; ++i) {
        ad0.insert(board.ask("E"));
        EXPECT_EQ(board.ask("F"), "7\r\n");
        board.pass(13 * kMicrosPerMilli);
    }
    EXPECT_EQ(ad0, std::set<std::string>{"200\r\n"});
    BoardSnapshot held = board.snapshot();
    EXPECT_EQ(held.analogue[0], 200);
    EXPECT_TRUE(held.analogueOverridden[0]);
    // Channel 2 was never overridden: the flags belong to single channels.
    EXPECT_FALSE(held.analogueOverridden[2]);

    board.send("O30\r");  // the low-pass follows the PWM behind the override
    board.pass(500 * kMicrosPerMilli);
    board.command(BoardCommand::automatic(0));
    board.command(BoardCommand::automatic(1));
    // Asked without any time passing after the return to automatic. A low-pass that had stood
    // still behind the override would answer about 100.
    EXPECT_EQ(board.ask("F"), "30\r\n");
    ad0.clear();
    for (int i = 0; i < 20; ++i) {
        std::string answer = board.ask("E");
        // The table entry follows from the absolute time, so the waveform is where it would have
        // been without the override.
        Micros step = board.now / board::kWaveformStep;
        EXPECT_EQ(answer, std::to_string(board::DefaultWaveform()[step % 256]) + "\r\n");
        ad0.insert(answer);
        board.pass(13 * kMicrosPerMilli);
    }
    // Guards against a comparison that holds because nothing moves: the samples have to differ
    // among themselves.
    EXPECT_GT(ad0.size(), 10u);
    EXPECT_FALSE(board.snapshot().analogueOverridden[0]);
}

TEST(FrontPanelCore, SnapshotShowsProgramRegistersStackMemoryPortsAndPrints) {
    PanelHarness board;
    // StoreIndirect writes A, 40, to the address in B, 9, and moves B on to 10. The Gosub at 11
    // pushes 12 and the one at 14 pushes 15. Nothing returns, so both are still on the stack when
    // InputA at 15 waits.
    const std::vector<std::uint16_t> program = {
        Word(Opcode::LoadA, 40),     Word(Opcode::LoadB, 9),     Word(Opcode::StoreIndirect),
        Word(Opcode::LoadC, 3),      Word(Opcode::LoadD, 4),     Word(Opcode::SetPdir, 0xF0),
        Word(Opcode::SetPout, 0x5A), Word(Opcode::SetPullup, 1), Word(Opcode::SetPulldown, 2),
        Word(Opcode::SetPwm1, 11),   Word(Opcode::SetPwm2, 22),  Word(Opcode::Gosub, 13),
        Word(Opcode::End),           Word(Opcode::PrintA),       Word(Opcode::Gosub, 15),
        Word(Opcode::InputA)};
    board.send(DownloadBytes('p', program));
    board.pass(10 * kMicrosPerMilli);
    BoardSnapshot s = board.snapshot();
    EXPECT_EQ(s.programLength, program.size());
    EXPECT_TRUE(std::equal(program.begin(), program.end(), s.program.begin()));
    // Program memory behind the last downloaded word reads as End.
    EXPECT_EQ(s.program[program.size()], Word(Opcode::End));
    EXPECT_EQ(s.state, RunState::WaitingForInput);
    EXPECT_EQ(s.nextInstruction, 15);
    EXPECT_EQ((std::array<int, 4>{s.a, s.b, s.c, s.d}), (std::array<int, 4>{40, 10, 3, 4}));
    EXPECT_EQ(s.data[9], 40);
    EXPECT_EQ(s.dataPointer, 10);
    ASSERT_EQ(s.stackDepth, 2u);
    EXPECT_EQ(s.stack[0], 12);
    EXPECT_EQ(s.stack[1], 15);
    EXPECT_EQ((std::array<int, 4>{s.pdir, s.pout, s.pullup, s.pulldown}),
              (std::array<int, 4>{0xF0, 0x5A, 1, 2}));
    // The high four pins are outputs and show 0x50 of 0x5A; pin 0 is pulled up and adds 1. The
    // mask leaves out pins 2 and 3, which float, and pin 1.
    EXPECT_EQ(s.pins & 0xF1, 0x51);
    EXPECT_TRUE(board::IsOutputPin(s, 4));
    EXPECT_FALSE(board::IsOutputPin(s, 3));
    EXPECT_EQ(s.pwm1, 11);
    EXPECT_EQ(s.pwm2, 22);
    EXPECT_EQ(board::PrintedLines(s), std::vector<std::string>{"40"});
}

TEST(FrontPanelCore, TheLastPrintsAreKeptInOrderAndBounded) {
    PanelHarness board;
    // The delay makes one print about every millisecond, so 100 ms give many more lines than the
    // snapshot holds.
    board.send(DownloadBytes('p', {Word(Opcode::PrintA), Word(Opcode::Increment),
                                   Word(Opcode::DelayMillis, 1), Word(Opcode::Goto, 0)}));
    board.pass(100 * kMicrosPerMilli);
    BoardSnapshot s = board.snapshot();
    std::vector<std::string> lines = board::PrintedLines(s);
    ASSERT_EQ(lines.size(), BoardSnapshot::kPrintedLines);
    std::string tail;
    for (const std::string& line : lines)
        tail += line + "\r\n";
    // The kept lines, with their line ends put back, must equal the end of all that was received:
    // the newest ones, in order and without a gap.
    EXPECT_EQ(board.printed.substr(board.printed.size() - tail.size()), tail);
}

}  // namespace
}  // namespace board_test
