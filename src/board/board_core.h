// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole board except the line: command parser, interpreter, I/O model, output queue
// and the stored program, driven by bytes and the time they arrive. Nothing here sleeps or
// touches a device; the server moves the bytes and says what time it is. A front panel's
// commands (apply) and snapshots come in between the bytes, on the same thread.

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>

#include "board/board_snapshot.h"
#include "board/clock.h"
#include "board/command_parser.h"
#include "board/interpreter.h"
#include "board/io_model.h"
#include "board/output_queue.h"
#include "board/program_store.h"

namespace board {

class BoardCore final : private CommandHandler {
  public:
    static constexpr std::size_t kMaxDelayedAnswers = 64;

    BoardCore(ProgramStore& store, Micros answerLatency = 0);

    void powerUp(Micros now);  // starts the stored program, if there is one
    void receive(std::string_view bytes, Micros now);
    void advance(Micros now);  // runs the program and lets delayed answers out
    Micros nextEvent() const;  // when advance() has work again; kNever if only bytes can wake it
    void apply(const BoardCommand& command, Micros now);
    void takeSnapshot(Micros now, BoardSnapshot& out);  // fills every field but `sequence`

    OutputQueue& output() { return output_; }
    const OutputQueue& output() const { return output_; }
    Interpreter& interpreter() { return interpreter_; }
    const Interpreter& interpreter() const { return interpreter_; }
    IoModel& io() { return io_; }

  private:
    struct DelayedAnswer {
        Micros due;
        std::string text;
    };

    void request(char letter) override;
    void pause() override;
    void go() override;
    void setting(char letter, const NumberReader& value) override;
    void waveform(const Waveform& wave) override;
    void downloadBegins() override;
    void downloadComplete(bool toEeprom, std::span<const std::uint16_t> words) override;
    void input(const NumberReader& value) override;

    std::uint8_t requestedValue(char letter);
    void releaseAnswers(Micros now);
    RunState runState() const;

    ProgramStore& store_;
    Micros answerLatency_;
    Micros now_ = 0;
    IoModel io_;
    OutputQueue output_;
    Interpreter interpreter_{io_, output_};
    CommandParser parser_{*this};
    std::deque<DelayedAnswer> delayed_;
};

}  // namespace board
