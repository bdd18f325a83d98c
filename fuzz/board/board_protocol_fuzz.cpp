// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes a host may send to the board: the whole board (command parser, interpreter,
// I/O model, output queue) must take them without a fault and within fixed memory.
// The input is the byte stream itself; after each CR a millisecond passes, and each NUL
// byte (no part of the protocol) lets half a second pass, so stalls and delays happen too.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/board_core.h"

namespace {

using board::kMicrosPerMilli;
using board::Micros;

struct Board {
    board::MemoryProgramStore store;
    board::BoardCore core;
    Micros now = 0;

    explicit Board(Micros latency) : core(store, latency) { core.powerUp(0); }

    void feed(std::string_view chunk, Micros pause) {
        core.receive(chunk, now);
        now += pause;
        core.advance(now);
        check();
        char sink[512];
        core.output().pop(sink, sizeof sink);  // a host that reads slowly
    }

    void check() const {
        if (core.output().size() > board::OutputQueue::kCapacity + board::OutputQueue::kReserve) {
            __builtin_trap();
        }
        if (core.interpreter().stackDepth() > board::Interpreter::kStackDepth) __builtin_trap();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Board prompt(0);
    Board late(3 * kMicrosPerMilli);
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char byte = bytes[i];
        if (byte != '\r' && byte != '\0') continue;
        Micros pause = byte == '\0' ? 500 * kMicrosPerMilli : kMicrosPerMilli;
        prompt.feed(bytes.substr(start, i + 1 - start), pause);
        late.feed(bytes.substr(start, i + 1 - start), pause);
        start = i + 1;
    }
    prompt.feed(bytes.substr(start), kMicrosPerMilli);
    late.feed(bytes.substr(start), kMicrosPerMilli);
    return 0;
}
