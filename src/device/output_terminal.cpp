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

// Up to kBytesPerTick received bytes as they are shown: a CR as a blank and the CR.
std::string TakeWaitingBytes(LinkState& state) {
    std::string shown;
    for (int pass = 0; pass < kBytesPerTick; ++pass) {
        if (serial::PortBytesWaiting() == 0) continue;
        const int byte = serial::PortReadByte();
        if (byte < 0) continue;  // the read failed: there is no byte to show
        state.currentValue = byte;
        if (byte == kCarriageReturn) shown += ' ';
        shown += static_cast<char>(byte);
    }
    return shown;
}

}  // namespace

void OutputTick(LinkState& state, OutputLine& line) {
    if (state.freshRun) StartFresh(state, line);
    const std::string shown = TakeWaitingBytes(state);
    if (!shown.empty()) line.append(shown);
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
