// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/command_parser.h"

#include <algorithm>

namespace board {

namespace {

// These bytes act at once wherever they arrive, even in the middle of a number or an upload. X, Y,
// Z and the other small letters are not commands and go to the number reader.
bool IsCommandLetter(char byte) {
    return (byte >= 'A' && byte <= 'W') || byte == 'p' || byte == 'e';
}

constexpr char kCarriageReturn = 13;

}  // namespace

void CommandParser::feed(std::string_view bytes, Micros now) {
    if (bytes.empty()) return;
    // Expiry is checked before lastByte_ moves on; the other way round, a late byte would revive
    // an upload that had already timed out.
    expire(now);
    lastByte_ = now;
    for (char byte : bytes)
        feedByte(byte);
}

void CommandParser::expire(Micros now) {
    if (now >= deadline()) toIdle();
}

// Only the three upload modes time out, counted from the last bytes received. A setting left half
// typed waits for as long as it takes.
Micros CommandParser::deadline() const {
    bool uploading =
        mode_ == Mode::WaveTable || mode_ == Mode::DownloadCount || mode_ == Mode::DownloadWords;
    return uploading ? lastByte_ + kUploadTimeout : kNever;
}

void CommandParser::feedByte(char byte) {
    if (IsCommandLetter(byte)) {
        startCommand(byte);
    } else if (byte == kCarriageReturn) {
        endNumber();
        number_.reset();
    } else {
        number_.feed(byte);  // anything else that is no part of a number is ignored
    }
}

void CommandParser::startCommand(char letter) {
    // A new letter drops whatever was under way: an unfinished upload never reaches the handler's
    // waveform() or downloadComplete().
    toIdle();
    letter_ = letter;
    // Only A to H get here, since feedByte() passes on nothing but command letters and none of
    // them sorts below A.
    if (letter <= 'H') {
        handler_.request(letter);
    } else if (letter == 'I') {
        handler_.pause();
    } else if (letter == 'J') {
        handler_.go();
    } else if (letter == 'Q') {
        mode_ = Mode::WaveTable;
    } else if (letter == 'p' || letter == 'e') {
        toEeprom_ = letter == 'e';
        mode_ = Mode::DownloadCount;
        handler_.downloadBegins();
    } else {
        mode_ = Mode::Setting;
    }
}

// A CR with no digits before it ends nothing; within an upload it is simply skipped.
void CommandParser::endNumber() {
    if (!number_.hasDigits()) {
        if (mode_ == Mode::Setting || mode_ == Mode::DownloadCount) toIdle();
        return;
    }
    switch (mode_) {
        case Mode::Idle:
            // A number that belongs to no command is input for the running program.
            handler_.input(number_);
            break;
        case Mode::Setting:
            endSetting();
            break;
        case Mode::WaveTable:
            endWaveValue();
            break;
        case Mode::DownloadCount:
            endDownloadCount();
            break;
        case Mode::DownloadWords:
            endDownloadWord();
            break;
    }
}

void CommandParser::endSetting() {
    handler_.setting(letter_, number_);
    toIdle();
}

void CommandParser::endWaveValue() {
    wave_[received_++] = WaveformSample(static_cast<long>(number_.value()));
    if (received_ < wave_.size()) return;
    handler_.waveform(wave_);
    toIdle();
}

// A count the program memory cannot hold ends the download before anything is replaced.
void CommandParser::endDownloadCount() {
    if (!number_.inRange(0, static_cast<std::int64_t>(words_.size()))) {
        toIdle();
        return;
    }
    remaining_ = static_cast<std::uint32_t>(number_.value());
    received_ = 0;
    mode_ = Mode::DownloadWords;
    // A count of 0 has to finish here: endDownloadWord() would take the unsigned remaining_ below
    // zero, and it would wrap to a huge count.
    if (remaining_ == 0) finishDownload();
}

// After "p" and a count of 2, the first word takes remaining_ to 1 and the second to 0, which
// completes the download with received_ at 2.
void CommandParser::endDownloadWord() {
    if (received_ < words_.size()) words_[received_++] = number_.low16();  // always: count checked
    if (--remaining_ == 0) finishDownload();
}

void CommandParser::finishDownload() {
    // The span points into words_, which the next download overwrites, so the handler may use it
    // only during the call. toIdle() has to follow, as it clears the received_ that gives the
    // length.
    handler_.downloadComplete(toEeprom_, std::span(words_.data(), received_));
    toIdle();
}

// letter_, toEeprom_ and the buffers keep their old contents; they are written anew before they
// are next used.
void CommandParser::toIdle() {
    mode_ = Mode::Idle;
    number_.reset();
    received_ = 0;
    remaining_ = 0;
}

}  // namespace board
