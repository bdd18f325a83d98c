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
    return std::string_view(&letter, 1);
}

}  // namespace

std::string DecimalText(std::int64_t value) {
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return std::string(digits.data(), result.ptr);
}

int Request(char letter) {
    SendLetter(letter);
    return serial::ReadNumber();
}

void SendLetter(char letter) {
    serial::PortWriteText(LetterText(letter));
}

void SendSetting(char letter, std::int64_t value) {
    serial::PortWriteText(letter + DecimalText(value));
    serial::PortWriteByte(kCarriageReturn);
}

void SendStop() {
    SendLetter(kStopLetter);
}

void SendGo() {
    SendLetter(kGoLetter);
}

bool SendDownloadHeader(char letter, int count) {
    return serial::PortWriteText(letter + DecimalText(count) + kCarriageReturn);
}

bool SendProgramWord(std::int32_t word) {
    return serial::PortWriteText(DecimalText(word) + kCarriageReturn);
}

void SendWaveformHeader() {
    SendLetter(kWaveformLetter);
}

void SendWaveformValue(std::int64_t value) {
    serial::PortWriteText(DecimalText(value));
    serial::PortWriteByte(kCarriageReturn);
    serial::WaitMillis(1);
}

void SendInputNumber(std::int32_t value) {
    serial::PortWriteText(DecimalText(value) + kCarriageReturn);
}

void SendClosingBurst() {
    serial::PortSetTimeouts(1);
    for (int i = 0; i < kClosingBurstCount; ++i) {
        SendLetter(kRequestPins);
        serial::WaitMillis(1);
    }
}

}  // namespace device
