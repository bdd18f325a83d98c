// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one serial port of the process. Nothing here raises: failures show as 0, -1, false
// or nothing, and the callers decide what to tell the user.

#include <optional>
#include <string>
#include <string_view>

#include "serial/port_failure.h"

namespace serial {

// Closes the held port, opens the one named before the last colon of `settings`
// ("COM4:1000000,N,8,1", "/dev/ttyACM0:1000000,N,8,1", "SIM:1000000,N,8,1") raw 8N1 at
// 1,000,000 baud with DTR and RTS off, then sets the timeouts with c = 300.
// 1 when the line settings were applied and the line runs within 3 % of 1,000,000 baud as
// far as its driver reports; else 0 (the device then stays open).
int PortOpen(std::string_view settings);
bool PortSetTimeouts(int c);  // one-byte read: at once or after 1 + c ms; write of n: 10 n + c ms
bool PortSetQueueSizes(int n);
bool PortWriteByte(int b);  // the low 8 bits of b
int PortReadByte();         // 0 to 255, or -1
bool PortWriteText(std::string_view text);
void PortPurge();
unsigned PortBytesWaiting();
bool PortSetDtr(bool on);
bool PortSetRts(bool on);

// Where the service stands: nothing opened yet, a device held, the last open failed, or the
// held device went away. A device that goes away (a read or write fails with EIO, ENXIO or
// ENODEV, poll() reports a hang-up or an error, its node is gone) is let go at once, so
// that the kernel can give the board its old name back; every call then fails at once, and
// LastPortFailure says so, until the next PortOpen.
enum class PortState { NoPort, Open, Failed, Lost };
PortState CurrentPortState();
// Looks, without waiting, whether the held device is still there, for a port that nobody
// reads or writes at the moment; one that went away is let go (Lost).
void PortCheckPresence();
// How often a watcher of a held port calls PortCheckPresence and, once the port is lost,
// LostPortIsBack: a stat() and a poll() cost next to nothing, and a board that comes back is
// reopened within a quarter of a second.
inline constexpr int kPresenceCheckMillis = 250;
// True while the port is lost and a device stands under its name again that is new since
// the port was opened (the same name only: a by-id link follows its board to whatever tty
// it gets). New means a link on the way that was made anew (udev makes a replugged board's
// by-id link anew), or a new node where the name named the node itself; an old link that
// merely resolves again, to a terminal number the kernel gave to another program, is not
// the board (name_identity.h). The virtual board ("SIM") and a pseudo-terminal named itself
// (/dev/pts/N, whose number the next program to ask gets) are not watched; a link to a
// pseudo-terminal is, once it is made anew. Reopening is the caller's: PortOpen with the same
// settings.
bool LostPortIsBack();
// Why the last PortOpen gave 0, or why a write to the port failed since; nothing while the
// port works. For the user's eyes: the port service itself never acts on it.
std::optional<PortFailure> LastPortFailure();
// What a caller found out about the held port that no call on the line shows ("no answer
// from the board"), kept for LastPortFailure as a failed write is; nothing without a port.
void NotePortTrouble(messages::Message words);
// Closes the held port and returns to "no port"; the application never needs it (the
// process exit releases the port), tests and tools do.
void PortClose();

}  // namespace serial
