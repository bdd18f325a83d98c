// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/protocol.h"

#include <array>
#include <charconv>
#include <string_view>

#include "serial/clock.h"
#include "serial/port.h"
#include "serial/read_number.h"

namespace device {

namespace {

std::string_view LetterText(const char& letter) {
    // The view points at the caller's char, hence the reference parameter: a by-value copy would
    // be gone on return.
    return std::string_view(&letter, 1);
}

bool PortIsOpen() {
    return serial::CurrentPortState() == serial::PortState::Open;
}

// False only for a write that the open port refused: with no port open every command is lost
// without notice, and counts as taken.
bool TextTaken(std::string_view text) {
    // Read before the write, so the verdict rests on the port's state when the command began.
    const bool open = PortIsOpen();
    return serial::PortWriteText(text) || !open;
}

bool ByteTaken(int byte) {
    const bool open = PortIsOpen();
    return serial::PortWriteByte(byte) || !open;
}

}  // namespace

std::string DecimalText(std::int64_t value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so 24 always suffice
    // and the conversion cannot run out of room.
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return std::string(digits.data(), result.ptr);
}

int Request(char letter) {
    SendLetter(letter);
    return serial::ReadNumber();
}

std::optional<int> Ask(char letter) {
    if (!SendLetter(letter)) return std::nullopt;
    const std::optional<int> answer = serial::ReadAnswer();
    if (!answer) serial::NotePortTrouble(messages::Message(kNoAnswerFromTheBoard));
    return answer;
}

bool SendLetter(char letter) {
    return TextTaken(LetterText(letter));
}

bool SendSetting(char letter, std::int64_t value) {
    // For 'K' and 12 this writes "K12", then CR; the && holds the CR back when the first write was
    // refused.
    return TextTaken(letter + DecimalText(value)) && ByteTaken(kCarriageReturn);
}

bool SendStop() {
    return SendLetter(kStopLetter);
}

bool SendGo() {
    return SendLetter(kGoLetter);
}

bool SendDownloadHeader(char letter, int count) {
    return serial::PortWriteText(letter + DecimalText(count) + kCarriageReturn);
}

bool SendProgramWord(std::int32_t word) {
    return serial::PortWriteText(DecimalText(word) + kCarriageReturn);
}

bool SendWaveformHeader() {
    return SendLetter(kWaveformLetter);
}

bool SendWaveformValue(std::int64_t value) {
    if (!TextTaken(DecimalText(value)) || !ByteTaken(kCarriageReturn)) return false;
    serial::WaitMillis(1);
    return true;
}

void SendInputNumber(std::int32_t value) {
    serial::PortWriteText(DecimalText(value) + kCarriageReturn);
}

// An "H" the line refused is not waited after: on a board that takes no data (the line
// refuses at once once a write timed out) the burst ends at once, and one that reads again
// before its end gets the rest, paced as always.
void SendClosingBurst() {
    serial::PortSetTimeouts(1);
    for (int i = 0; i < kClosingBurstCount; ++i) {
        if (SendLetter(kRequestPins)) serial::WaitMillis(1);
    }
}

}  // namespace device
