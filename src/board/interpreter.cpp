// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/interpreter.h"

#include <algorithm>

#include "board/decimal_text.h"
#include "board/opcodes.h"

namespace board {

namespace {

// Executes a program on a timeline that the caller drives by passing in the time. start loads the
// words, runUntil calls step for each instruction that is due, and step splits the word and offers
// it to the execute groups. These share next_ (where to go), due_ (when) and state_ (whether to go
// on): step sets defaults, a group may change them, and step then settles pc_ and the pace.
// Pausing, breakpoints and speed changes hold or shift that same timeline.
constexpr std::uint8_t Op(Opcode op) {
    return static_cast<std::uint8_t>(op);
}
// Keeping the low eight bits makes the registers wrap: 255 + 1 gives 0, and 0 - 1 gives 255.
constexpr std::uint8_t Byte(unsigned value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

}  // namespace

// Data memory, breakpoints, speed and the counters are not reset, so a new program finds the data
// the last one left.
void Interpreter::start(std::span<const std::uint16_t> words, Micros now) {
    // Running past the last loaded word meets an End and stops. A program of all 256 words leaves
    // no such End, and pc_ wraps from 255 to 0.
    program_.fill(Word(Opcode::End));
    std::size_t n = std::min(words.size(), kProgramSize);
    std::copy_n(words.begin(), n, program_.begin());
    programLength_ = n;
    registers_ = {};
    stackSize_ = 0;
    pc_ = 0;
    paused_ = false;
    leavingBreakpoint_ = false;
    state_ = ProgramState::Running;
    due_ = now;
    naturalDue_ = now;
    lastStep_ = now;
}

void Interpreter::halt() {
    state_ = ProgramState::Stopped;
    paused_ = false;
}

void Interpreter::pause(Micros now) {
    // A second pause must not move pausedAt_, from which resume works out the delay that was left.
    if (paused_) return;
    paused_ = true;
    pausedAt_ = now;
    leavingBreakpoint_ = false;
}

// A delay that was cut short by the pause goes on with the time it had left.
void Interpreter::resume(Micros now) {
    if (!paused_) return;
    paused_ = false;
    leavingBreakpoint_ = true;
    // With due_ at 500 and pausedAt_ at 200, 300 us were left, so resuming at 1000 makes the
    // instruction due at 1300. One that was already due runs at now.
    Micros resumed = due_ > pausedAt_ ? now + (due_ - pausedAt_) : now;
    Micros shift = resumed - due_;  // the pace goes on from where the pause left it
    lastStep_ += shift;
    naturalDue_ += shift;
    due_ = resumed;
}

void Interpreter::setSpeed(unsigned perSecond) {
    speed_ = perSecond;
    // 1000 a second gives a period of 1000 us; 200000 would give 5 and is raised to 10. Zero is
    // handled apart, as it cannot be a divisor.
    period_ = perSecond == 0 ? kInstructionTime
                             : std::max(kInstructionTime, kMicrosPerSecond / Micros{perSecond});
    // Counted anew from the last step, so a faster setting shortens the present wait: going from 1
    // to 100 a second brings it from 1000000 us down to 10000. naturalDue_ keeps a program's own
    // delay from being cut.
    if (state_ == ProgramState::Running) due_ = std::max(naturalDue_, lastStep_ + period_);
}

bool Interpreter::stepOnce(Micros now) {
    if (!paused_) return false;
    if (state_ == ProgramState::BlockedOnOutput) state_ = ProgramState::Running;
    if (state_ != ProgramState::Running) return false;
    // step takes its count back when a print finds the queue full, so an unchanged count means
    // that nothing was executed.
    std::uint64_t before = executed_;
    due_ = now;
    step();
    pausedAt_ = now;  // what the instruction takes is left for Run
    return executed_ != before;
}

bool Interpreter::offerInput(std::uint8_t value, Micros now) {
    if (state_ != ProgramState::WaitingForInput) return false;
    registers_.a = value;
    // step left pc_ on the input instruction, so it is moved past it here.
    pc_ = Byte(pc_ + 1u);
    state_ = ProgramState::Running;
    // The time spent waiting for the host must not count as lag, or a burst of instructions would
    // follow to catch up.
    due_ = std::max(due_, now);
    return true;
}

void Interpreter::runUntil(Micros now) {
    if (state_ == ProgramState::BlockedOnOutput) state_ = ProgramState::Running;
    if (state_ != ProgramState::Running || paused_) return;
    // With due_ at 0 and now at 50000, due_ moves up to 30000: about 2000 instructions run at full
    // speed, and the earlier time is dropped.
    due_ = std::max(due_, now - kMaxLag);
    while (state_ == ProgramState::Running && due_ <= now && !holdsAtBreakpoint())
        step();
}

// Held at the instruction's due time, so that Go goes on at the pace it had.
bool Interpreter::holdsAtBreakpoint() {
    // resume sets leavingBreakpoint_ so that the held instruction gets past its own breakpoint.
    // step clears it once that has run, so a loop that comes back is held again.
    if (leavingBreakpoint_ || !breakpoints_[pc_]) return false;
    pause(due_);
    return true;
}

Micros Interpreter::nextDue() const {
    // A blocked print gives kNever too: it is tried again by the next call of runUntil, not at a
    // set time.
    return state_ == ProgramState::Running && !paused_ ? due_ : kNever;
}

void Interpreter::step() {
    std::uint16_t word = program_[pc_];
    auto op = static_cast<std::uint8_t>(word >> 8);
    auto k = static_cast<std::uint8_t>(word & 0xFF);
    Micros t = due_;
    // next_ and due_ get their defaults before execute, because a jump replaces the one and a
    // delay adds to the other.
    next_ = Byte(pc_ + 1u);
    due_ += kInstructionTime;
    ++executed_;
    static_cast<void>(execute(op, k, t));
    lastStep_ = t;
    naturalDue_ = due_;
    // The pace only lengthens the wait. At 100 a second a plain instruction takes 10000 us, while
    // a 50 ms delay keeps its 50010.
    due_ = std::max(due_, t + period_);
    // A program that waits, is blocked or has ended keeps pc_ on that instruction; offerInput and
    // the retry of a print rely on it.
    if (state_ == ProgramState::Running) pc_ = next_;
    if (state_ == ProgramState::BlockedOnOutput) {
        due_ = t;  // the same instruction is tried again
        --executed_;
    } else {
        // Not cleared for a blocked print, which has yet to run and would otherwise be held at its
        // breakpoint on the retry.
        leavingBreakpoint_ = false;
    }
}

// Unknown opcodes fall through every group and act as Nop.
bool Interpreter::execute(std::uint8_t op, std::uint8_t k, Micros t) {
    // The chain stops at the first group that knows the opcode, so a group must return false only
    // when it has changed nothing.
    return executeLoadOrLogic(op, k) || executeArithmetic(op) || executeMove(op) ||
           executePort(op, k, t) || executeDelay(op, k) || executeJump(op, k) ||
           executeCall(op, k) || executeStream(op);
}

bool Interpreter::executeLoadOrLogic(std::uint8_t op, std::uint8_t k) {
    Registers& r = registers_;
    switch (op) {
        case Op(Opcode::LoadA):
            r.a = k;
            return true;
        case Op(Opcode::LoadB):
            r.b = k;
            return true;
        case Op(Opcode::LoadC):
            r.c = k;
            return true;
        case Op(Opcode::LoadD):
            r.d = k;
            return true;
        case Op(Opcode::AndConst):
            r.a = Byte(r.a & k);
            return true;
        case Op(Opcode::OrConst):
            r.a = Byte(r.a | k);
            return true;
        default:
            return false;
    }
}

bool Interpreter::executeArithmetic(std::uint8_t op) {
    Registers& r = registers_;
    switch (op) {
        case Op(Opcode::Increment):
            r.a = Byte(r.a + 1u);
            return true;
        case Op(Opcode::Decrement):
            r.a = Byte(r.a - 1u);
            return true;
        case Op(Opcode::Add):
            r.a = Byte(r.a + r.b);
            return true;
        case Op(Opcode::Subtract):
            r.a = Byte(r.a - r.b);
            return true;
        case Op(Opcode::Multiply):
            // The product is cut to its low byte: 20 times 20 is 400 and leaves 144.
            r.a = Byte(unsigned{r.a} * r.b);
            return true;
        case Op(Opcode::Divide):
            // Dividing by zero gives 255 and the program goes on; other quotients are rounded
            // down, 7 / 2 to 3.
            r.a = r.b == 0 ? 255 : Byte(r.a / r.b);
            return true;
        case Op(Opcode::And):
            r.a = Byte(r.a & r.b);
            return true;
        case Op(Opcode::Or):
            r.a = Byte(r.a | r.b);
            return true;
        case Op(Opcode::Xor):
            r.a = Byte(r.a ^ r.b);
            return true;
        case Op(Opcode::ShiftLeft):
            r.a = Byte(unsigned{r.a} << 1);
            return true;
        case Op(Opcode::ShiftRight):
            r.a = Byte(r.a >> 1);
            return true;
        case Op(Opcode::Not):
            r.a = Byte(~unsigned{r.a});
            return true;
        default:
            return false;
    }
}

bool Interpreter::executeMove(std::uint8_t op) {
    Registers& r = registers_;
    switch (op) {
        case Op(Opcode::MoveAToB):
            r.b = r.a;
            return true;
        case Op(Opcode::MoveBToA):
            r.a = r.b;
            return true;
        case Op(Opcode::MoveAToC):
            r.c = r.a;
            return true;
        case Op(Opcode::MoveCToA):
            r.a = r.c;
            return true;
        case Op(Opcode::MoveAToD):
            r.d = r.a;
            return true;
        case Op(Opcode::MoveDToA):
            r.a = r.d;
            return true;
        case Op(Opcode::LoadIndirect):
            // B moves on after each access and wraps from 255 to 0, so it walks through data_
            // without leaving its 256 cells.
            r.a = data_[r.b];
            r.b = Byte(r.b + 1u);
            return true;
        case Op(Opcode::StoreIndirect):
            data_[r.b] = r.a;
            r.b = Byte(r.b + 1u);
            return true;
        default:
            return false;
    }
}

// t is the time the instruction was due, not the caller's now, so instructions caught up in one
// batch still reach the I/O model at their own times.
bool Interpreter::executePort(std::uint8_t op, std::uint8_t k, Micros t) {
    Registers& r = registers_;
    switch (op) {
        case Op(Opcode::SetPout):
            io_.setPout(k);
            return true;
        case Op(Opcode::SetPdir):
            io_.setPdir(k);
            return true;
        case Op(Opcode::SetPullup):
            io_.setPullup(k);
            return true;
        case Op(Opcode::SetPulldown):
            io_.setPulldown(k);
            return true;
        case Op(Opcode::SetPwm1):
            io_.setPwm(1, k, t);
            return true;
        case Op(Opcode::SetPwm2):
            io_.setPwm(2, k, t);
            return true;
        case Op(Opcode::ReadAd0):
            r.a = io_.analogue(0, t);
            return true;
        case Op(Opcode::ReadAd1):
            r.a = io_.analogue(1, t);
            return true;
        case Op(Opcode::ReadAd2):
            r.a = io_.analogue(2, t);
            return true;
        case Op(Opcode::ReadPin):
            r.a = io_.pins(t);
            return true;
        case Op(Opcode::ReadPin0):
            r.a = Byte(io_.pins(t) & 1u);
            return true;
        case Op(Opcode::Pwm1FromA):
            io_.setPwm(1, r.a, t);
            return true;
        case Op(Opcode::Pwm2FromA):
            io_.setPwm(2, r.a, t);
            return true;
        case Op(Opcode::PoutFromA):
            io_.setPout(r.a);
            return true;
        default:
            return false;
    }
}

bool Interpreter::executeDelay(std::uint8_t op, std::uint8_t k) {
    Micros unit = 0;
    switch (op) {
        case Op(Opcode::DelayMicros):
            unit = 1;
            break;
        case Op(Opcode::DelayMillis):
            unit = kMicrosPerMilli;
            break;
        case Op(Opcode::DelaySeconds):
            unit = kMicrosPerSecond;
            break;
        case Op(Opcode::DelayMinutes):
            unit = 60 * kMicrosPerSecond;
            break;
        default:
            return false;
    }
    // Comes on top of the instruction's own 10 us: 5 ms makes 5010. The longest, 255 minutes, is
    // over 15 billion us and needs the 64-bit Micros.
    due_ += unit * k;
    return true;
}

bool Interpreter::executeJump(std::uint8_t op, std::uint8_t k) {
    Registers& r = registers_;
    bool jump = false;
    switch (op) {
        case Op(Opcode::Goto):
            jump = true;
            break;
        case Op(Opcode::IfEqualGoto):
            jump = r.a == r.b;
            break;
        case Op(Opcode::IfGreaterGoto):
            jump = r.a > r.b;
            break;
        case Op(Opcode::IfLessGoto):
            jump = r.a < r.b;
            break;
        case Op(Opcode::CountCGoto):
            // Counts down before the test, so a loop closed by this jump runs 3 times from C = 3,
            // and 256 times from 0, which wraps to 255.
            r.c = Byte(r.c - 1u);
            jump = r.c != 0;
            break;
        case Op(Opcode::CountDGoto):
            r.d = Byte(r.d - 1u);
            jump = r.d != 0;
            break;
        default:
            return false;
    }
    if (jump) next_ = k;
    return true;
}

// Addresses 240 to 255 hold the firmware's own routines; this board has none, so a call
// there comes back at once.
bool Interpreter::executeCall(std::uint8_t op, std::uint8_t k) {
    if (op == Op(Opcode::Gosub)) {
        if (k >= 240) return true;
        // The stack holds 16 return addresses; a call nested one deeper ends the program instead
        // of writing past the array.
        if (stackSize_ == kStackDepth) {
            end();
            return true;
        }
        // next_ already holds the address after the call, so it has to be saved before the target
        // replaces it.
        stack_[stackSize_++] = next_;
        next_ = k;
        return true;
    }
    if (op == Op(Opcode::Return)) {
        if (stackSize_ == 0) {
            end();
            return true;
        }
        next_ = stack_[--stackSize_];
        return true;
    }
    return false;
}

bool Interpreter::executeStream(std::uint8_t op) {
    switch (op) {
        case Op(Opcode::InputA):
            state_ = ProgramState::WaitingForInput;
            return true;
        case Op(Opcode::PrintA):
            if (!output_.pushPrint(DecimalLine(registers_.a))) {
                state_ = ProgramState::BlockedOnOutput;
            } else {
                // Only prints the queue took are logged, so a retried one counts once. The ring
                // has 32 slots: the 33rd print overwrites slot 0.
                printLog_[printCount_++ % kPrintLog] = registers_.a;
            }
            return true;
        case Op(Opcode::End):
            end();
            return true;
        default:
            return false;  // Nop and unknown opcodes
    }
}

}  // namespace board
