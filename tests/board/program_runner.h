// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a program on an interpreter the way the board's thread does, a millisecond at a
// time, without sleeping, and collects what it prints.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "board/interpreter.h"
#include "board/io_model.h"
#include "board/opcodes.h"
#include "board/output_queue.h"

namespace board_test {

using board::Micros;
using board::Opcode;
using board::Word;

struct ProgramRunner {
    board::IoModel io;
    board::OutputQueue output;
    board::Interpreter interpreter{io, output};
    Micros now = 0;
    std::string printed;

    void start(const std::vector<std::uint16_t>& words) { interpreter.start(words, now); }

    // Moves time on in steps of 1 ms, emptying the output queue after each step.
    void runFor(Micros duration) {
        Micros end = now + duration;
        while (now < end) {
            now += std::min<Micros>(board::kMicrosPerMilli, end - now);
            interpreter.runUntil(now);
            drain();
        }
    }

    void drain() {
        char buffer[256];
        while (std::size_t n = output.pop(buffer, sizeof buffer))
            printed.append(buffer, n);
    }
};

}  // namespace board_test
