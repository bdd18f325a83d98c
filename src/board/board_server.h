// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a BoardCore on its own thread behind its line (a pseudo-terminal, or a line in
// memory): reads what the host sends, runs the program in batches (about a millisecond of
// instructions, then sleep until the next one is due), and sends the output at the board's
// pace. It sleeps on the line and wakes for bytes from the host, a due instruction or byte, a
// panel's command or request for a snapshot, or stop(). A panel's commands are applied between
// batches, before the bytes that arrived with them are handled.

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "board/board_control.h"
#include "board/board_core.h"
#include "board/board_line.h"
#include "board/clock.h"
#include "board/program_store.h"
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
    // The same on a line opened before; its host name ("SIM" for a line in memory).
    std::string start(std::unique_ptr<BoardLine> line);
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
    std::unique_ptr<BoardLine> line_;
    std::string slavePath_;
    bool connected_ = false;     // a host holds the slave open
    bool writeBlocked_ = false;  // the host's input buffer is full
    Micros hangupAt_ = kNever;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> running_{false};
    std::thread thread_;
};

}  // namespace board
