// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The interpreter's opcodes: the high byte of a 16-bit program word; the low byte is the
// parameter (a constant, a delay count or a program address).

#include <cstdint>

namespace board {

enum class Opcode : std::uint8_t {
    LoadA = 0x01,
    LoadB = 0x02,
    LoadC = 0x03,
    LoadD = 0x04,
    SetPout = 0x08,
    SetPdir = 0x09,
    SetPullup = 0x0A,
    SetPulldown = 0x0B,
    SetPwm1 = 0x10,
    SetPwm2 = 0x11,
    AndConst = 0x12,
    OrConst = 0x13,
    DelayMicros = 0x18,
    DelayMillis = 0x19,
    DelaySeconds = 0x1A,
    DelayMinutes = 0x1B,
    Goto = 0x20,
    Gosub = 0x21,
    IfEqualGoto = 0x22,
    IfGreaterGoto = 0x23,
    IfLessGoto = 0x24,
    CountCGoto = 0x25,
    CountDGoto = 0x26,
    Increment = 0x28,
    Decrement = 0x29,
    Add = 0x2A,
    Subtract = 0x2B,
    Multiply = 0x2C,
    Divide = 0x2D,
    And = 0x2E,
    Or = 0x2F,
    Xor = 0x30,
    ShiftLeft = 0x31,
    ShiftRight = 0x32,
    Not = 0x33,
    MoveAToB = 0x34,
    MoveBToA = 0x35,
    MoveAToC = 0x36,
    MoveCToA = 0x37,
    MoveAToD = 0x38,
    MoveDToA = 0x39,
    LoadIndirect = 0x3A,
    StoreIndirect = 0x3B,
    ReadAd0 = 0x3C,
    ReadAd1 = 0x3D,
    ReadAd2 = 0x3E,
    ReadPin = 0x3F,
    ReadPin0 = 0x40,
    InputA = 0x41,
    PrintA = 0x42,
    Pwm1FromA = 0x43,
    Pwm2FromA = 0x44,
    PoutFromA = 0x45,
    Return = 0x48,
    End = 0x49,
    Nop = 0x4A,
};

constexpr std::uint16_t Word(Opcode op, std::uint8_t parameter = 0) {
    return static_cast<std::uint16_t>(static_cast<unsigned>(op) << 8 | parameter);
}

}  // namespace board
