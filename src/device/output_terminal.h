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

// How the first tick after a download drops what the board printed before it. Purge is the
// window's. A purge drops also what still waits to be sent, and on a line whose far end is
// slow to read (the virtual board on a busy machine) that can be the download's last words:
// ReadAndDrop reads what was received and drops it, and leaves the line's way out alone.
enum class FreshStart { Purge, ReadAndDrop };

// Timer1Timer. After a download (state.freshRun): purge the port, wait a second, clear the
// line unless the download failed (state.downloadFailed), clear freshRun. Then up to four received
// bytes, each stored in state.currentValue; a CR shows as a blank and the CR. The new bytes reach
// the line in one append call.
void OutputTick(LinkState& state, OutputLine& line, FreshStart start = FreshStart::Purge);

// Edit9KeyDown: on key 13 sends ParseNumber of text and CR; an invalid "0x" number sends
// nothing and is not reported. Other keys do nothing.
void InputKeyDown(int key, std::string_view text);
// Sends ParseNumber of text and CR; an invalid "0x" number sends nothing.
void SendInputText(std::string_view text);

// Edit9Change: when text ends with CR, the output line is set to the whole text.
void InputChanged(std::string_view text, OutputLine& line);

}  // namespace device
