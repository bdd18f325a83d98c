// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The output terminal: Timer1 moves what the board prints into the output line; the input
// field Edit9 sends a number to a program on the board that waits for input.

#include <string_view>

#include "device/link_state.h"
#include "device/output_line.h"

namespace device {

inline constexpr int kBytesPerTick = 4;
inline constexpr double kFreshRunPauseMillis = 1000;
inline constexpr int kEnterKey = 13;

// Timer1Timer. After a download (state.freshRun): drop what the board printed before it, wait
// a second, clear the line unless the download failed (state.downloadFailed), clear freshRun.
// Then up to four received bytes, each stored in state.currentValue; a CR shows as a blank and
// the CR. The new bytes reach the line in one append call.
// What was printed before is read and dropped, not purged: a purge drops also what still
// waits to be sent, and on a line whose far end is slow to read (a busy board, the virtual
// board on a busy machine) that is the download's last words, which the board then never
// gets.
void OutputTick(LinkState& state, OutputLine& line);

// Edit9KeyDown: on key 13 sends ParseNumber of text and CR; an invalid "0x" number sends
// nothing and is not reported. Other keys do nothing.
void InputKeyDown(int key, std::string_view text);
// Sends ParseNumber of text and CR; an invalid "0x" number sends nothing.
void SendInputText(std::string_view text);

// Edit9Change: when text ends with CR, the output line is set to the whole text.
void InputChanged(std::string_view text, OutputLine& line);

}  // namespace device
