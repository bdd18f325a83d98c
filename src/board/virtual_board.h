// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A board that lives in software. It serves a pseudo-terminal: whoever opens the slave path
// (raw, exclusively, like any serial device) talks to an interpreter of the board's opcodes
// with the board's own command protocol. The board runs on a thread of its own from
// start() until stop() or destruction.
//
// Use: keep one VirtualBoard for the life of the application (its stored "EEPROM" program
// lasts as long as the object unless eepromFile names a file), call start() once, and open
// the returned path as the port.

#include <memory>
#include <string>

#include "board/played_trace.h"

namespace board {

struct BoardOptions {
    // File that keeps the program stored with "e"; loaded and started at start().
    // Empty: the stored program lives in memory only.
    std::string eepromFile;
    bool silent = false;            // sends nothing at all (no answers, no program output)
    unsigned garbagePerSecond = 0;  // random bytes a second mixed into the output
    double hangupAfterSeconds = 0;  // > 0: closes the line after this many seconds
    unsigned latencyMillis = 0;     // delay of each answer to a request
    unsigned garbagePattern = 0;    // 0: a new pattern each run
    // Played on AD0 from the start instead of the waveform table (--ad0-from).
    std::shared_ptr<const PlayedTrace> ad0Trace;
};

class BoardControl;
class BoardServer;
class ProgramStore;
class BoardLine;
class MemoryLine;

class VirtualBoard {
  public:
    explicit VirtualBoard(BoardOptions options = {});
    ~VirtualBoard();  // stops the board and closes its pseudo-terminal
    VirtualBoard(const VirtualBoard&) = delete;
    VirtualBoard& operator=(const VirtualBoard&) = delete;

    // Opens the pseudo-terminal and starts the board's thread. Gives the slave path
    // ("/dev/pts/7"), or an empty text when no pseudo-terminal or thread could be made; it
    // never throws. Calling it again while the board runs gives the same path; after
    // stop() it starts a fresh board on a new terminal, which keeps the stored program.
    // Only the thread that owns the object calls its functions.
    std::string start();
    // The same on a line in memory instead of a pseudo-terminal (how a host in this process
    // reaches the board on Windows): the line's host end, or nullptr when no thread could be
    // started. While the board runs, the same line again.
    std::shared_ptr<MemoryLine> startInMemory();
    // Stops the thread and closes the pseudo-terminal; safe to call more than once.
    void stop();
    // Pulls the plug, as on a USB board: stops the board and closes its terminal, which a
    // host holding it sees as a vanished device (a hang-up; its writes fail). The next
    // start() plugs the board in again on a terminal opened here, while the old one still
    // exists, so that its path differs from the old one even when the host lets go of the
    // old terminal at once (the kernel would give its number to the next terminal).
    void unplug();

    bool running() const;           // false before start(), after stop() or a hang-up
    std::string slavePath() const;  // empty before start()
    // A front panel's commands and snapshots (see board_control.h); any thread may use it,
    // for the life of this object, across stop() and start().
    BoardControl& control() { return *control_; }

  private:
    // A fresh board on `line`, or on a new pseudo-terminal when there is none: the line's
    // host name, or an empty text when no line or thread could be made.
    std::string startOn(std::unique_ptr<BoardLine> line);

    BoardOptions options_;
    std::unique_ptr<ProgramStore> store_;
    std::unique_ptr<BoardControl> control_;
    std::unique_ptr<BoardServer> server_;
    std::unique_ptr<BoardLine> nextLine_;     // where the board is plugged in again
    std::shared_ptr<MemoryLine> memoryLine_;  // the line in memory it was started on last
};

}  // namespace board
