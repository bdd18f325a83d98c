// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program download (Run, EEPROM) and run control (Stop, Go).

#include <cstdint>
#include <optional>
#include <string_view>

#include "device/link_state.h"
#include "device/output_line.h"
#include "editor/program_list.h"

namespace device {

enum class DownloadKind { Run, Eeprom };

// The board whose DTR line is raised after an open; names compare exactly, with case.
inline constexpr std::string_view kDtrBoardName = "Pico";
inline constexpr std::string_view kComErrorText = "COM error";

// Pauses of a download, in milliseconds.
struct DownloadPauses {
    double afterHeader;
    double beforeWord;
    double afterWord;
};
inline constexpr double kControlLinePauseMillis = 200;
DownloadPauses PausesFor(DownloadKind kind);
char HeaderLetterFor(DownloadKind kind);

// A line counts as a code line when its first non-blank byte among its first two is above 32.
bool IsCodeLine(std::string_view line);
// The number of code lines between the two marker lines.
int CountCodeLines(const editor::ProgramList& list);
// The word a line sends: ParseNumber of its first six bytes, when the first non-blank byte
// among them is above 32; none otherwise. Raises editor::ConversionError for a bad "0x" key.
std::optional<std::int32_t> InstructionWord(std::string_view line);

// "COM error" in `line`, with the port and the reason the port service gives as its reason.
void ShowComError(OutputLine& line);

// Button62Click (Run) and Button63Click (EEPROM): reopens the port with state.portSettings,
// sets DTR (on for "Pico" only) and RTS off, waits 200 ms, sends the header and each word
// with the pauses of its kind and echoes them in `line`; a failed open shows "COM error"
// and sends nothing. Sets state.freshRun and returns true: the caller starts Timer1.
// A write that fails during the download (the board went away) ends it at once: `line`
// shows "COM error" in place of the echo, freshRun is left untouched and the result is
// false: the caller does not start Timer1, so the message stays.
// After either failure state.downloadFailed is set, so that the fresh state keeps the
// message, and `line` carries the reason; a download that opens the port removes it.
// A bad "0x" key raises editor::ConversionError after the header and the earlier words
// went out; freshRun is then left untouched and the caller does not start Timer1.
bool RunDownload(DownloadKind kind, const editor::ProgramList& list, LinkState& state,
                 OutputLine& line);

// Button64Click: "I". Nothing else changes.
void StopProgram();
// Button65Click: "J"; returns true: the caller starts Timer1 (freshRun is not touched).
bool GoProgram();

}  // namespace device
