// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a front panel shows of the board at one moment, and the commands it may send. A
// snapshot is plain data of fixed size: copying it allocates nothing, so the board's
// thread can hand one over in a moment.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/clock.h"
#include "board/played_trace.h"

namespace board {

// Instructions a second; kFullSpeed runs them as fast as the board does (10 us each).
constexpr unsigned kFullSpeed = 0;
constexpr std::array<unsigned, 5> kPanelSpeeds{kFullSpeed, 1000, 100, 10, 1};

enum class RunState {
    Stopped,          // no program, or it ended
    Running,          // executing, or waiting out a delay
    Paused,           // held by "I" or Pause; Step runs one instruction
    WaitingForInput,  // at "Input A", until the host sends a number
};

struct BoardSnapshot {
    static constexpr std::size_t kProgramSize = 256;
    static constexpr std::size_t kStackDepth = 16;
    static constexpr std::size_t kDataSize = 256;
    static constexpr std::size_t kPrintedLines = 32;

    std::uint64_t sequence = 0;  // counts the snapshots the board has taken
    Micros time = 0;             // the board's time when it was taken

    // The program as loaded: `programLength` words, the rest of the memory is End.
    std::array<std::uint16_t, kProgramSize> program{};
    std::size_t programLength = 0;
    std::uint8_t nextInstruction = 0;  // index of the instruction about to run
    std::uint64_t executed = 0;        // instructions executed since the board started

    std::uint8_t a = 0;
    std::uint8_t b = 0;
    std::uint8_t c = 0;
    std::uint8_t d = 0;
    std::array<std::uint8_t, kStackDepth> stack{};  // return addresses, oldest first
    std::size_t stackDepth = 0;
    std::array<std::uint8_t, kDataSize> data{};
    std::uint8_t dataPointer = 0;  // the cell the indirect load and store use (B)

    std::uint8_t pout = 0;
    std::uint8_t pdir = 0;
    std::uint8_t pullup = 0;
    std::uint8_t pulldown = 0;
    std::uint8_t pins = 0;          // what the Pin request answers now
    std::uint8_t drivenPins = 0;    // bits driven from outside
    std::uint8_t drivenLevels = 0;  // their levels (only bits in drivenPins count)
    std::uint8_t pwm1 = 0;
    std::uint8_t pwm2 = 0;
    std::array<std::uint8_t, 3> analogue{};    // AD0, AD1, AD2 as "E", "F", "G" answer
    std::array<bool, 3> analogueOverridden{};  // set from outside, not the model

    // The program's last prints, oldest first (each line is the decimal value of A).
    std::array<std::uint8_t, kPrintedLines> printed{};
    std::size_t printedCount = 0;
    std::uint64_t printedTotal = 0;  // prints since the board started

    RunState state = RunState::Stopped;
    unsigned speed = kFullSpeed;
};

std::vector<std::string> PrintedLines(const BoardSnapshot& snapshot);
bool IsOutputPin(const BoardSnapshot& snapshot, int pin);

enum class PinDrive { Released, Low, High };

struct BoardCommand {
    enum class Kind {
        Pause,           // the same state as "I"
        Run,             // the same state as "J"
        Step,            // exactly one instruction while paused
        SetSpeed,        // value: instructions a second, kFullSpeed
        DrivePin,        // index: P0..P7; value: a PinDrive
        SetAnalogue,     // index: AD0..AD2; value 0..255 instead of the model
        AutoAnalogue,    // index: AD0..AD2 back to the model
        PlayOnAd0,       // trace: played on AD0 from now on; none: the waveform table again
        SetBreakpoints,  // addresses: where the program is held before it runs on
    };
    Kind kind = Kind::Pause;
    int index = 0;
    unsigned value = 0;
    std::shared_ptr<const PlayedTrace> trace = {};
    std::bitset<BoardSnapshot::kProgramSize> addresses = {};

    static BoardCommand pause() { return {Kind::Pause, 0, 0}; }
    static BoardCommand run() { return {Kind::Run, 0, 0}; }
    static BoardCommand step() { return {Kind::Step, 0, 0}; }
    static BoardCommand speed(unsigned perSecond) { return {Kind::SetSpeed, 0, perSecond}; }
    static BoardCommand drive(int pin, PinDrive level) {
        return {Kind::DrivePin, pin, static_cast<unsigned>(level)};
    }
    static BoardCommand analogue(int channel, std::uint8_t value) {
        return {Kind::SetAnalogue, channel, value};
    }
    static BoardCommand automatic(int channel) { return {Kind::AutoAnalogue, channel, 0}; }
    static BoardCommand play(std::shared_ptr<const PlayedTrace> trace) {
        return {Kind::PlayOnAd0, 0, 0, std::move(trace)};
    }
    static BoardCommand breakpoints(const std::bitset<BoardSnapshot::kProgramSize>& addresses) {
        return {Kind::SetBreakpoints, 0, 0, {}, addresses};
    }
};

}  // namespace board
