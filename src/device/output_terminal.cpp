// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/output_terminal.h"

#include <string>

#include "device/protocol.h"
#include "editor/number_notation.h"
#include "serial/clock.h"
#include "serial/port.h"

namespace device {

namespace {

// Reads and drops what was received, leaving what waits to be sent alone.
void DropWaitingInput() {
    for (unsigned waiting = serial::PortBytesWaiting(); waiting > 0; --waiting) {
        if (serial::PortReadByte() < 0) return;
    }
}

// "COM error" from a download that failed stays: the user reads it and its reason.
void StartFresh(LinkState& state, OutputLine& line) {
    DropWaitingInput();
    serial::WaitMillis(kFreshRunPauseMillis);
    if (!state.downloadFailed) line.setText({});
    state.freshRun = false;
}

// Up to kBytesPerTick received bytes, as they came.
std::string TakeWaitingBytes(LinkState& state) {
    std::string received;
    for (int pass = 0; pass < kBytesPerTick; ++pass) {
        if (serial::PortBytesWaiting() == 0) continue;
        const int byte = serial::PortReadByte();
        if (byte < 0) continue;  // the read failed: there is no byte to show
        state.currentValue = byte;
        received += static_cast<char>(byte);
    }
    return received;
}

}  // namespace

std::string ShownOutput(std::string_view received) {
    std::string shown;
    shown.reserve(received.size());
    for (const char byte : received) {
        if (byte == kCarriageReturn) shown += ' ';
        shown += byte;
    }
    return shown;
}

void OutputTick(LinkState& state, OutputLine& line) {
    if (state.freshRun) StartFresh(state, line);
    const std::string received = TakeWaitingBytes(state);
    if (!received.empty()) line.appendOutput(received);
}

void InputKeyDown(int key, std::string_view text) {
    if (key == kEnterKey) SendInputText(text);
}

void SendInputText(std::string_view text) {
    std::int32_t value = 0;
    try {
        value = editor::ParseNumber(text);
    } catch (const editor::ConversionError&) {
        return;  // an invalid "0x" number is ignored quietly
    }
    SendInputNumber(value);
}

void InputChanged(std::string_view text, OutputLine& line) {
    if (!text.empty() && text.back() == kCarriageReturn) line.setText(text);
}

}  // namespace device
