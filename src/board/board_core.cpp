// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/board_core.h"

#include <algorithm>

#include "board/decimal_text.h"

namespace board {

// Joins the parser, the interpreter, the I/O model and the output queue into one board. Bytes
// given to receive pass through the parser, which calls back into the private handlers here; these
// change registers, pins or the program, or queue an answer. The handlers are given no time of
// their own and read now_, so each public call that brings a time stores it first. Between bytes,
// advance moves the board on, and nextEvent tells when that is next needed.
static_assert(BoardSnapshot::kProgramSize == Interpreter::kProgramSize);
static_assert(BoardSnapshot::kStackDepth == Interpreter::kStackDepth);
static_assert(BoardSnapshot::kDataSize == Interpreter::kDataSize);
// The ring arithmetic in takeSnapshot relies on this match: the snapshot's array sets how many
// lines are copied, the interpreter's constant where they are found.
static_assert(BoardSnapshot::kPrintedLines == Interpreter::kPrintLog);

BoardCore::BoardCore(ProgramStore& store, Micros answerLatency)
    : store_(store), answerLatency_(answerLatency) {}

void BoardCore::powerUp(Micros now) {
    now_ = now;
    std::vector<std::uint16_t> stored = store_.load();
    if (!stored.empty()) interpreter_.start(stored, now);
}

void BoardCore::receive(std::string_view bytes, Micros now) {
    now_ = now;
    parser_.feed(bytes, now);
}

// Due answers enter the output queue before the program runs, so they stand ahead of what it
// prints in this pass.
void BoardCore::advance(Micros now) {
    now_ = now;
    parser_.expire(now);
    releaseAnswers(now);
    interpreter_.runUntil(now);
}

// Looking at the front of delayed_ is enough: each answer gets the same latency, so with a clock
// that does not run backwards the entries lie in order of their due time.
Micros BoardCore::nextEvent() const {
    Micros next = std::min(interpreter_.nextDue(), parser_.deadline());
    if (!delayed_.empty()) next = std::min(next, delayed_.front().due);
    return next;
}

void BoardCore::apply(const BoardCommand& command, Micros now) {
    now_ = now;
    switch (command.kind) {
        case BoardCommand::Kind::Pause:
            interpreter_.pause(now);
            break;
        case BoardCommand::Kind::Run:
            interpreter_.resume(now);
            break;
        case BoardCommand::Kind::Step:  // a running program is paused first
            interpreter_.pause(now);
            interpreter_.stepOnce(now);
            break;
        case BoardCommand::Kind::SetSpeed:
            interpreter_.setSpeed(command.value);
            break;
        case BoardCommand::Kind::DrivePin: {
            auto drive = static_cast<PinDrive>(command.value);
            // No level means the panel lets go of the pin; otherwise true stands for high and
            // false for low.
            std::optional<bool> level;
            if (drive != PinDrive::Released) level = drive == PinDrive::High;
            io_.drivePin(command.index, level);
            break;
        }
        case BoardCommand::Kind::SetAnalogue:
            // Keeps the low eight bits, so 300 arrives as 44.
            io_.overrideAnalogue(command.index, static_cast<std::uint8_t>(command.value & 0xFF));
            break;
        case BoardCommand::Kind::AutoAnalogue:
            io_.overrideAnalogue(command.index, std::nullopt);
            break;
        case BoardCommand::Kind::PlayOnAd0:
            // A command without a trace passes on an empty optional instead of dereferencing a
            // null pointer.
            io_.playOnAd0(command.trace ? std::optional<PlayedTrace>(*command.trace)
                                        : std::nullopt);
            break;
        case BoardCommand::Kind::SetBreakpoints:
            interpreter_.setBreakpoints(command.addresses);
            break;
    }
}

// A pause hides whether the program was running or waiting for input, but a stopped program is
// reported as stopped even when paused.
RunState BoardCore::runState() const {
    switch (interpreter_.state()) {
        case ProgramState::Stopped:
            return RunState::Stopped;
        case ProgramState::WaitingForInput:
            return interpreter_.paused() ? RunState::Paused : RunState::WaitingForInput;
        default:
            return interpreter_.paused() ? RunState::Paused : RunState::Running;
    }
}

// Pins and analogue values are read for the same `now` that is stored in `time`, so they belong to
// one moment.
void BoardCore::takeSnapshot(Micros now, BoardSnapshot& out) {
    now_ = now;
    const Interpreter& in = interpreter_;
    out.time = now;
    out.program = in.program();
    out.programLength = in.programLength();
    out.nextInstruction = in.programCounter();
    out.executed = in.executed();
    const Registers& r = in.registers();
    out.a = r.a;
    out.b = r.b;
    out.c = r.c;
    out.d = r.d;
    out.stack = in.stack();
    out.stackDepth = in.stackDepth();
    out.data = in.dataMemory();
    out.dataPointer = r.b;
    out.pout = io_.pout();
    out.pdir = io_.pdir();
    out.pullup = io_.pullup();
    out.pulldown = io_.pulldown();
    out.pins = io_.pins(now);
    out.drivenPins = io_.drivenPins();
    out.drivenLevels = io_.drivenLevels();
    out.pwm1 = io_.pwm(1);
    out.pwm2 = io_.pwm(2);
    for (int channel = 0; channel < 3; ++channel) {
        auto i = static_cast<std::size_t>(channel);
        out.analogue[i] = io_.analogue(channel, now);
        out.analogueOverridden[i] = io_.analogueOverridden(channel);
    }
    std::uint64_t prints = in.printCount();
    out.printedTotal = prints;
    // Counts the lines that can still be had: all of them at first, later no more than the array
    // holds.
    out.printedCount =
        static_cast<std::size_t>(std::min<std::uint64_t>(prints, out.printed.size()));
    for (std::size_t i = 0; i < out.printedCount; ++i) {
        // Copies oldest first. If the log held 4 lines and 10 had been printed, the indices would
        // run from 6 to 9 and the slots would be 2, 3, 0, 1.
        std::uint64_t index = prints - out.printedCount + i;
        out.printed[i] = in.printLog()[index % Interpreter::kPrintLog];
    }
    out.state = runState();
    out.speed = in.speed();
}

// Answers carry the value of the moment they were asked for, however late they leave.
void BoardCore::request(char letter) {
    std::string text = DecimalLine(requestedValue(letter));
    // Without latency the answer skips the delay queue. With it, at most kMaxDelayedAnswers wait,
    // and a further one is dropped, which bounds the memory a host's requests can take.
    if (answerLatency_ <= 0) {
        output_.pushAnswer(text);
    } else if (delayed_.size() < kMaxDelayedAnswers) {
        delayed_.push_back({now_ + answerLatency_, std::move(text)});
    }
}

// E, F and G read analogue channels 0 to 2 at now_; a letter without a case of its own gives the
// pins.
std::uint8_t BoardCore::requestedValue(char letter) {
    const Registers& r = interpreter_.registers();
    switch (letter) {
        case 'A':
            return r.a;
        case 'B':
            return r.b;
        case 'C':
            return r.c;
        case 'D':
            return r.d;
        case 'E':
            return io_.analogue(0, now_);
        case 'F':
            return io_.analogue(1, now_);
        case 'G':
            return io_.analogue(2, now_);
        default:
            return io_.pins(now_);
    }
}

// An answer that finds even the reserve of the queue full is lost, as on a line nobody reads.
void BoardCore::releaseAnswers(Micros now) {
    // An answer due exactly now leaves too; otherwise nextEvent would go on naming a time already
    // reached.
    while (!delayed_.empty() && delayed_.front().due <= now) {
        output_.pushAnswer(delayed_.front().text);
        delayed_.pop_front();
    }
}

void BoardCore::pause() {
    interpreter_.pause(now_);
}

void BoardCore::go() {
    interpreter_.resume(now_);
}

// Each value is first cut to its low eight bits. R to U write straight into the interpreter's
// registers through the reference, so the program sees them at its next instruction; the other
// cases go to the I/O model, and a letter without a case is ignored.
void BoardCore::setting(char letter, const NumberReader& value) {
    std::uint8_t v = value.low8();
    Registers& r = interpreter_.registers();
    switch (letter) {
        case 'K':
            io_.setPdir(v);
            break;
        case 'L':
            io_.setPout(v);
            break;
        case 'M':
            io_.setPullup(v);
            break;
        case 'N':
            io_.setPulldown(v);
            break;
        case 'O':
            io_.setPwm(1, v, now_);
            break;
        case 'P':
            io_.setPwm(2, v, now_);
            break;
        case 'R':
            r.a = v;
            break;
        case 'S':
            r.b = v;
            break;
        case 'T':
            r.c = v;
            break;
        case 'U':
            r.d = v;
            break;
        case 'V':
            io_.setPwmFrequency(v);
            break;
        case 'W':
            io_.setAdcReference(v);
            break;
        default:
            break;
    }
}

void BoardCore::waveform(const Waveform& wave) {
    io_.setWaveform(wave);
}

// The old program is halted as soon as a download begins, before downloadComplete hands over the
// new words.
void BoardCore::downloadBegins() {
    interpreter_.halt();
}

void BoardCore::downloadComplete(bool toEeprom, std::span<const std::uint16_t> words) {
    // Without toEeprom the store keeps what it had: the new program runs now, but the next powerUp
    // starts the stored one.
    if (toEeprom) store_.save(words);
    interpreter_.start(words, now_);
}

void BoardCore::input(const NumberReader& value) {
    interpreter_.offerInput(value.low8(), now_);
}

}  // namespace board
