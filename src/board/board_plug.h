// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The standalone board's USB plug, for trying and testing hosts that reconnect by
// themselves. Pulled out, the board is gone as an unplugged USB board is: its link goes
// first, then its terminal closes (a host holding it sees a hang-up; its writes fail). A
// fixed pause later it is plugged in again, powered up afresh as after a reset (the program
// stored in its EEPROM starts; registers, memory and pins begin anew), on a new terminal
// whose path is printed as a new line and to which the link is made again.
//
// The plug is pulled on request (SIGUSR1) and, when `replugEvery` is given, each time the
// board has been plugged in that long. A board that hangs up by itself (--hangup-after)
// counts its time from each plug-in, as the board it stands for would after a power-up.
// Only the thread that owns the board uses the plug; the time is passed in.

#include <ostream>
#include <string>

#include "board/clock.h"
#include "board/virtual_board.h"

namespace board {

class BoardPlug {
  public:
    // About the time a USB board takes to be found again after it was plugged in.
    static constexpr Micros kUnpluggedFor = kMicrosPerSecond;

    // `board` must outlive the plug. `replugEvery`: kNever for never. The terminal's paths
    // go to `paths`, one a line; what went wrong goes to `errors`.
    BoardPlug(VirtualBoard& board, std::string linkPath, Micros replugEvery, std::ostream& paths,
              std::ostream& errors);

    // Plugs in the board started on `path` (empty: it could not start): makes the link and
    // prints the path. False, with a message, when the board cannot be served.
    bool plugIn(const std::string& path, Micros now);
    // Pulls the plug at the next advance(); nothing while the board is unplugged.
    void requestReplug() { replugRequested_ = pluggedIn_; }
    // Does what is due at `now`: pulls the plug or puts it back in. False when the board is
    // gone for good: it hung up by itself (--hangup-after) or could not come back.
    bool advance(Micros now);
    Micros nextDue() const;                  // when advance() has something to do (kNever: nothing)
    bool failed() const { return failed_; }  // the board could not come back
    // At the end: stops the board and removes its link.
    void end();

  private:
    void unplug(Micros now);

    VirtualBoard& board_;
    std::string linkPath_;
    Micros replugEvery_;
    std::ostream& paths_;
    std::ostream& errors_;
    std::string path_;  // the terminal the board was plugged in on last
    bool pluggedIn_ = false;
    bool replugRequested_ = false;
    bool failed_ = false;
    Micros unplugAt_ = kNever;
    Micros plugInAt_ = kNever;
};

}  // namespace board
