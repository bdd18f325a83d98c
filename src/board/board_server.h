// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a BoardCore on its own thread behind a pseudo-terminal: reads what the host sends,
// runs the program in batches (about a millisecond of instructions, then sleep until the
// next one is due), and sends the output at the board's pace. It sleeps in poll() and
// wakes for bytes from the host, a due instruction or byte, a panel's command or request
// for a snapshot, or stop(). A panel's commands are applied between batches, before the
// bytes that arrived with them are handled.

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "board/board_control.h"
#include "board/board_core.h"
#include "board/clock.h"
#include "board/program_store.h"
#include "board/pseudo_terminal.h"
#include "board/transmitter.h"
#include "board/virtual_board.h"

namespace board {

class BoardServer {
  public:
    // The store and the control must outlive the server.
    BoardServer(const BoardOptions& options, ProgramStore& store, BoardControl& control);
    ~BoardServer();
    BoardServer(const BoardServer&) = delete;
    BoardServer& operator=(const BoardServer&) = delete;

    std::string start();  // the slave path, or empty when no pseudo-terminal could be made
    std::string start(PseudoTerminal pty);  // the same on a terminal opened before
    void stop();
    bool running() const { return running_.load(); }
    std::string slavePath() const { return slavePath_; }

  private:
    void run();
    void serveOnce();
    int timeoutMillis(Micros now) const;
    void waitForWork(Micros now);
    void readFromHost(Micros now);
    void sendToHost(Micros now);
    void drainWakePipe();
    void wake() const;
    void applyCommands(Micros now);
    void publishSnapshot(Micros now);

    BoardOptions options_;
    SteadyClock clock_;
    BoardCore core_;
    Transmitter transmitter_;
    BoardControl& control_;
    std::vector<BoardCommand> commands_;
    BoardSnapshot snapshot_;
    std::optional<PseudoTerminal> pty_;
    std::string slavePath_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    bool connected_ = false;     // a host holds the slave open
    bool writeBlocked_ = false;  // the host's input buffer is full
    Micros hangupAt_ = kNever;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> running_{false};
    std::thread thread_;
};

}  // namespace board
