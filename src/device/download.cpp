// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/download.h"

#include <string>

#include "device/protocol.h"
#include "editor/number_notation.h"
#include "serial/clock.h"
#include "serial/port.h"

namespace device {

namespace {

// Sends a program list to the board, for a direct run or into EEPROM, and echoes each word to the
// output line. RunDownload opens the port, sets the control lines and lets SendProgram send a
// header with the number of code lines, then the instruction words one by one. Progress and
// outcome are left in the shared LinkState.
constexpr std::string_view kTwoBlanks = "  ";
constexpr std::string_view kSixBlanks = "      ";

// Byte-wise unsigned comparison of the line's first bytes with as many blanks: true when
// the first byte among them that is not a blank lies above 32.
bool PrefixAboveBlanks(std::string_view line, std::string_view blanks) {
    // A line shorter than the blanks is compared as it stands: an empty line or a single blank
    // sorts below two blanks, so the result is false.
    return line.substr(0, blanks.size()) > blanks;
}

// The pause lets the control lines settle before the first byte, so this has to run between the
// open and the header.
void SetControlLines(const std::string& boardName) {
    serial::PortSetDtr(boardName == kDtrBoardName);
    serial::PortSetRts(false);
    serial::WaitMillis(kControlLinePauseMillis);
}

void WaitIfAny(double millis) {
    if (millis > 0) serial::WaitMillis(millis);
}

// False as soon as a write fails (the board went away, the line stalled): nothing more is
// sent or echoed.
bool SendProgram(DownloadKind kind, const editor::ProgramList& list, LinkState& state,
                 OutputLine& line) {
    const DownloadPauses pauses = PausesFor(kind);
    const char letter = HeaderLetterFor(kind);
    // The header carries this count, so the whole list is counted before anything is sent.
    state.codeLineCount = CountCodeLines(list);
    line.setText(letter + DecimalText(state.codeLineCount) + std::string(kTwoBlanks));
    if (!SendDownloadHeader(letter, state.codeLineCount)) return false;
    WaitIfAny(pauses.afterHeader);
    // The first and last entries of the list are left out: with count() at 5, indexes 1 to 3 are
    // visited. CountCodeLines uses the same bounds, and the two must stay in step.
    const int last = list.count() - 2;
    for (int index = 1; index <= last; ++index) {
        state.currentLine = list.line(index);
        const std::optional<std::int32_t> word = InstructionWord(state.currentLine);
        if (!word) continue;
        state.currentValue = *word;
        line.append(DecimalText(*word) + ' ');
        WaitIfAny(pauses.beforeWord);
        if (!SendProgramWord(*word)) return false;
        WaitIfAny(pauses.afterWord);
    }
    return true;
}

}  // namespace

DownloadPauses PausesFor(DownloadKind kind) {
    // In milliseconds. Ten words in a Run download wait 1 + 10 * (1 + 1) = 21 ms in all; the 0 for
    // EEPROM makes WaitIfAny skip that wait.
    if (kind == DownloadKind::Run) return {1, 1, 1};
    return {20, 0, 10};
}

char HeaderLetterFor(DownloadKind kind) {
    return kind == DownloadKind::Run ? kRunDownloadLetter : kEepromDownloadLetter;
}

bool IsCodeLine(std::string_view line) {
    return PrefixAboveBlanks(line, kTwoBlanks);
}

int CountCodeLines(const editor::ProgramList& list) {
    int count = 0;
    const int last = list.count() - 2;
    for (int index = 1; index <= last; ++index) {
        if (IsCodeLine(list.line(index))) ++count;
    }
    return count;
}

// Only the first six bytes are read as the number; if they are blank there is no word, and
// ParseNumber is not called.
std::optional<std::int32_t> InstructionWord(std::string_view line) {
    const std::string_view key = line.substr(0, kSixBlanks.size());
    if (!PrefixAboveBlanks(key, kSixBlanks)) return std::nullopt;
    return editor::ParseNumber(key);
}

void ShowComError(OutputLine& line) {
    line.setText(kComErrorText);
    const std::optional<serial::PortFailure> failure = serial::LastPortFailure();
    line.setReason(failure ? serial::PortFailureMessage(*failure) : messages::Message());
}

// False means a send failed partway, and freshRun then keeps its old value. A failed open still
// returns true, so callers have to look at downloadFailed to tell it from success.
bool RunDownload(DownloadKind kind, const editor::ProgramList& list, LinkState& state,
                 OutputLine& line) {
    const bool opened = serial::PortOpen(state.portSettings) != 0;
    // Run forgets the earlier open at once; EEPROM keeps it when this open fails.
    if (kind == DownloadKind::Run) state.portReady = false;
    state.downloadFailed = !opened;
    if (opened) {
        state.portReady = true;
        // Clears the reason that an earlier failure may have left on the line.
        line.setReason({});
        SetControlLines(state.boardName);
        if (!SendProgram(kind, list, state, line)) {
            state.downloadFailed = true;
            ShowComError(line);
            return false;
        }
    } else {
        ShowComError(line);
    }
    state.freshRun = true;
    return true;
}

void StopProgram() {
    SendStop();
}

bool GoProgram() {
    SendGo();
    return true;
}

}  // namespace device
