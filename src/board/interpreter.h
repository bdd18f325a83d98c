// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's interpreter: 256 program words, 8-bit registers A to D, a 16-level return
// stack and 256 bytes of data memory. It runs about 100,000 instructions a second: each
// instruction is due 10 us after the one before, and a delay moves the next one later.
// runUntil(now) executes every instruction due by `now`, so the caller decides when time
// passes (a real clock on the board's thread, any schedule in tests).
// A slower pace (setSpeed) makes each instruction take at least 1/n s; a delay longer
// than that still takes its own time. While paused, stepOnce() executes exactly one
// instruction at once.
// Breakpoints hold the program before the instruction at their address runs, as a pause
// does; resuming runs that instruction first, so the program goes on to the next one.

#include <array>
#include <bitset>
#include <cstdint>
#include <span>

#include "board/clock.h"
#include "board/io_model.h"
#include "board/output_queue.h"

namespace board {

struct Registers {
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    std::uint8_t c = 0;
    std::uint8_t d = 0;
};

enum class ProgramState {
    Stopped,          // no program, or it ended (End, a stack fault, a new download)
    Running,          // executing, or waiting out a delay
    WaitingForInput,  // at "Input A", until the host sends a number
    BlockedOnOutput,  // at "Print A", until the output queue has room
};

class Interpreter {
  public:
    static constexpr std::size_t kProgramSize = 256;
    static constexpr std::size_t kStackDepth = 16;
    static constexpr std::size_t kDataSize = 256;
    static constexpr Micros kInstructionTime = 10;
    // After a stall of the thread, at most this much time is caught up at once.
    static constexpr Micros kMaxLag = 20 * kMicrosPerMilli;

    Interpreter(IoModel& io, OutputQueue& output) : io_(io), output_(output) {}

    // Loads the words (further than 256 are ignored; the rest of the memory is End),
    // clears the registers and the stack and runs from address 0.
    void start(std::span<const std::uint16_t> words, Micros now);
    void halt();
    void pause(Micros now);
    void resume(Micros now);
    bool offerInput(std::uint8_t value, Micros now);  // true when the program took it
    // Instructions a second, 0 for full speed; takes effect for the instruction now due.
    void setSpeed(unsigned perSecond);
    // While paused: executes the instruction at the program counter now, whatever is left
    // of a delay before it. False when there was none to execute (not paused, stopped,
    // waiting for input, or a print that finds the output queue full).
    bool stepOnce(Micros now);
    void runUntil(Micros now);
    // The addresses the program is held at when it comes to them (kept across downloads).
    using Breakpoints = std::bitset<kProgramSize>;
    void setBreakpoints(const Breakpoints& addresses) { breakpoints_ = addresses; }
    const Breakpoints& breakpoints() const { return breakpoints_; }
    // When runUntil has an instruction to execute: kNever while stopped, paused, waiting
    // for input or for room in the output queue.
    Micros nextDue() const;

    ProgramState state() const { return state_; }
    bool paused() const { return paused_; }
    Registers& registers() { return registers_; }
    const Registers& registers() const { return registers_; }
    std::uint8_t programCounter() const { return pc_; }
    std::size_t stackDepth() const { return stackSize_; }
    const std::array<std::uint8_t, kDataSize>& dataMemory() const { return data_; }
    std::uint64_t executed() const { return executed_; }
    unsigned speed() const { return speed_; }
    const std::array<std::uint16_t, kProgramSize>& program() const { return program_; }
    std::size_t programLength() const { return programLength_; }
    const std::array<std::uint8_t, kStackDepth>& stack() const { return stack_; }
    // The values of the last kPrintLog prints, as a ring; printCount() counts all of them.
    static constexpr std::size_t kPrintLog = 32;
    const std::array<std::uint8_t, kPrintLog>& printLog() const { return printLog_; }
    std::uint64_t printCount() const { return printCount_; }

  private:
    void step();
    bool execute(std::uint8_t op, std::uint8_t k, Micros t);
    bool executeLoadOrLogic(std::uint8_t op, std::uint8_t k);
    bool executeArithmetic(std::uint8_t op);
    bool executeMove(std::uint8_t op);
    bool executePort(std::uint8_t op, std::uint8_t k, Micros t);
    bool executeDelay(std::uint8_t op, std::uint8_t k);
    bool executeJump(std::uint8_t op, std::uint8_t k);
    bool executeCall(std::uint8_t op, std::uint8_t k);
    bool executeStream(std::uint8_t op);
    void end() { state_ = ProgramState::Stopped; }
    bool holdsAtBreakpoint();

    IoModel& io_;
    OutputQueue& output_;
    std::array<std::uint16_t, kProgramSize> program_{};
    std::array<std::uint8_t, kStackDepth> stack_{};
    std::array<std::uint8_t, kDataSize> data_{};
    Registers registers_;
    std::size_t stackSize_ = 0;
    std::uint8_t pc_ = 0;
    std::uint8_t next_ = 0;  // address of the instruction after the one executing
    ProgramState state_ = ProgramState::Stopped;
    bool paused_ = false;
    Micros due_ = 0;
    Micros lastStep_ = 0;    // when the last instruction was executed
    Micros naturalDue_ = 0;  // when the next one is due at full speed
    unsigned speed_ = 0;
    Micros period_ = kInstructionTime;
    std::size_t programLength_ = 0;
    std::array<std::uint8_t, kPrintLog> printLog_{};
    std::uint64_t printCount_ = 0;
    Micros pausedAt_ = 0;
    Breakpoints breakpoints_;
    bool leavingBreakpoint_ = false;  // resumed: the instruction at pc_ runs, held or not
    std::uint64_t executed_ = 0;
};

}  // namespace board
