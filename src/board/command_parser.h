// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Splits the bytes from the host into the board's commands:
//   "A".."H"                 requests, answered by the handler
//   "I", "J"                 pause and go
//   "K".."P", "R".."W" n CR  settings
//   "Q" then 257 x (n CR)    waveform table
//   "p"/"e" count CR, then count x (word CR)   program download; a count that is no
//                            number from 0 to the program memory's size ends it at once,
//                            and the stored program stays
//   n CR                     input for a program waiting in "Input A"
// A command letter always starts a new command, also in the middle of a number or an
// upload (which is then dropped): a lost CR never swallows the next request. Other bytes
// (LF, blanks, anything unknown) are ignored. An upload that stalls for two seconds is
// dropped. Memory use is fixed: no byte the host sends can make it grow.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "board/clock.h"
#include "board/interpreter.h"
#include "board/number_reader.h"
#include "board/waveform.h"

namespace board {

class CommandHandler {
  public:
    virtual ~CommandHandler() = default;
    virtual void request(char letter) = 0;  // "A" to "H"
    virtual void pause() = 0;
    virtual void go() = 0;
    virtual void setting(char letter, const NumberReader& value) = 0;
    virtual void waveform(const Waveform& wave) = 0;
    virtual void downloadBegins() = 0;  // "p" or "e" arrived: the program stops at once
    virtual void downloadComplete(bool toEeprom, std::span<const std::uint16_t> words) = 0;
    virtual void input(const NumberReader& value) = 0;
};

class CommandParser {
  public:
    static constexpr Micros kUploadTimeout = 2 * kMicrosPerSecond;

    explicit CommandParser(CommandHandler& handler) : handler_(handler) {}

    void feed(std::string_view bytes, Micros now);
    void expire(Micros now);  // drops an upload that stalled
    Micros deadline() const;  // when expire() has work to do, else kNever

  private:
    enum class Mode { Idle, Setting, WaveTable, DownloadCount, DownloadWords };

    void feedByte(char byte);
    void startCommand(char letter);
    void endNumber();
    void endSetting();
    void endWaveValue();
    void endDownloadCount();
    void endDownloadWord();
    void finishDownload();
    void toIdle();

    CommandHandler& handler_;
    Mode mode_ = Mode::Idle;
    NumberReader number_;
    char letter_ = 0;
    bool toEeprom_ = false;
    std::uint32_t remaining_ = 0;  // words of the download still to come
    std::size_t received_ = 0;     // words or waveform values received so far
    Micros lastByte_ = 0;
    Waveform wave_{};
    std::array<std::uint16_t, Interpreter::kProgramSize> words_{};
};

}  // namespace board
