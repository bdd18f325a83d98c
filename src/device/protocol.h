// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bytes of every command spoken with the board, in one place. Each function writes
// through the serial port service exactly as the board expects it: a request is its letter
// alone, a setting is "letter + number" in one write and CR in a separate write, a download
// word or an input number is "number + CR" in one write. Nothing here raises or reads back,
// except Request() and Ask(), which read the board's answer.
//
// The commands that return a bool tell whether the line took them: false when the open port
// refused a write (the board takes no data and the write waited out its time-out, or the
// board went away); nothing more of that command is sent then, and LastPortFailure says why.
// With no port open every command is lost without notice, as always, and counts as taken.

#include <cstdint>
#include <optional>
#include <string>

#include "messages/message.h"

namespace device {

inline constexpr char kCarriageReturn = '\r';

// Requests: the board answers each with digits and CR.
inline constexpr char kRequestRegisterA = 'A';
inline constexpr char kRequestRegisterB = 'B';
inline constexpr char kRequestRegisterC = 'C';
inline constexpr char kRequestRegisterD = 'D';
inline constexpr char kRequestAnalog0 = 'E';
inline constexpr char kRequestAnalog1 = 'F';
inline constexpr char kRequestAnalog2 = 'G';
inline constexpr char kRequestPins = 'H';

// Run control: the letter alone, no answer.
inline constexpr char kStopLetter = 'I';
inline constexpr char kGoLetter = 'J';

// Settings: the letter, the number, then CR; no answer.
inline constexpr char kSetPortDirection = 'K';
inline constexpr char kSetPortOutput = 'L';
inline constexpr char kSetPullups = 'M';
inline constexpr char kSetPulldowns = 'N';
inline constexpr char kSetPwm1 = 'O';
inline constexpr char kSetPwm2 = 'P';
inline constexpr char kSetRegisterA = 'R';
inline constexpr char kSetRegisterB = 'S';
inline constexpr char kSetRegisterC = 'T';
inline constexpr char kSetRegisterD = 'U';
inline constexpr char kSetPwmFrequency = 'V';
inline constexpr char kSetAdcReference = 'W';

// Waveform of the signal generator: the letter alone, then kWaveformValueCount values.
inline constexpr char kWaveformLetter = 'Q';
inline constexpr int kWaveformValueCount = 257;

// Program download headers.
inline constexpr char kRunDownloadLetter = 'p';
inline constexpr char kEepromDownloadLetter = 'e';

// Closing: "H" this many times, 1 ms apart, answers not read.
inline constexpr int kClosingBurstCount = 1000;

// The decimal text of value, independent of the locale: "-" for negatives, no leading
// zeros, "0" for zero, no blanks and no plus sign.
std::string DecimalText(std::int64_t value);

// What LastPortFailure says of a request whose answer did not come.
inline constexpr messages::Pattern kNoAnswerFromTheBoard =
    KESTRUM_MESSAGE("device", "no answer from the board");

// "letter" alone in one write, then the board's answer (0 to 255; 0 when none comes).
int Request(char letter);
// The same, but none when the line refused the letter (nothing is read then) or when no
// whole answer came within the read time-out; LastPortFailure then says "no answer from the
// board" or why the letter did not go out.
std::optional<int> Ask(char letter);
// "letter" alone in one write (requests whose answer is not read, Stop, Go, waveform header).
bool SendLetter(char letter);
// "letter" + decimal value in one write, then CR in a separate one-byte write (not sent when
// the first write was refused).
bool SendSetting(char letter, std::int64_t value);
bool SendStop();  // "I"
bool SendGo();    // "J"
// "p" or "e", the decimal count and CR, all in one write. False when the write failed.
bool SendDownloadHeader(char letter, int count);
// The decimal word and CR in one write. False when the write failed.
bool SendProgramWord(std::int32_t word);
bool SendWaveformHeader();  // "Q"
// The decimal value in one write, CR in a one-byte write, then a 1 ms wait; after a refused
// write nothing more, not even the wait.
bool SendWaveformValue(std::int64_t value);
// A number for a program on the board that waits for input: decimal value and CR in one write.
void SendInputNumber(std::int32_t value);
// The closing burst: timeouts with c = 1, then "H" kClosingBurstCount times, each followed
// by a 1 ms wait (none after one that the open port refused); the answers are not read.
void SendClosingBurst();

}  // namespace device
