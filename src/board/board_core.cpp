#include "board/board_core.h"

#include <algorithm>

#include "board/decimal_text.h"

namespace board {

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

void BoardCore::advance(Micros now) {
    now_ = now;
    parser_.expire(now);
    releaseAnswers(now);
    interpreter_.runUntil(now);
}

Micros BoardCore::nextEvent() const {
    Micros next = std::min(interpreter_.nextDue(), parser_.deadline());
    if (!delayed_.empty()) next = std::min(next, delayed_.front().due);
    return next;
}

// Answers carry the value of the moment they were asked for, however late they leave.
void BoardCore::request(char letter) {
    std::string text = DecimalLine(requestedValue(letter));
    if (answerLatency_ <= 0) {
        output_.pushAnswer(text);
    } else if (delayed_.size() < kMaxDelayedAnswers) {
        delayed_.push_back({now_ + answerLatency_, std::move(text)});
    }
}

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

void BoardCore::downloadBegins() {
    interpreter_.halt();
}

void BoardCore::downloadComplete(bool toEeprom, std::span<const std::uint16_t> words) {
    if (toEeprom) store_.save(words);
    interpreter_.start(words, now_);
}

void BoardCore::input(const NumberReader& value) {
    interpreter_.offerInput(value.low8(), now_);
}

}  // namespace board
