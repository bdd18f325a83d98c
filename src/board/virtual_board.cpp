// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/virtual_board.h"

#include <exception>
#include <optional>
#include <utility>

#include "board/board_control.h"
#include "board/board_server.h"
#include "board/program_store.h"
#include "board/pseudo_terminal.h"

namespace board {

namespace {

// The program store and the control live as long as the board object, while each successful start
// brings a new BoardServer that works with them. A stopped server is kept until the next start, so
// its path can still be asked for. unplug() leaves a terminal behind that the next start() uses
// up.
std::unique_ptr<ProgramStore> StoreFor(const BoardOptions& options) {
    if (options.eepromFile.empty()) return std::make_unique<MemoryProgramStore>();
    return std::make_unique<FileProgramStore>(options.eepromFile);
}

}  // namespace

// The store is chosen from options_, the member, because the parameter has already been moved
// from.
VirtualBoard::VirtualBoard(BoardOptions options)
    : options_(std::move(options)),
      store_(StoreFor(options_)),
      control_(std::make_unique<BoardControl>()) {}

VirtualBoard::~VirtualBoard() {
    stop();
}

std::string VirtualBoard::start() {
    if (server_ && server_->running()) return server_->slavePath();
    // The old server goes before the new one is built, so that two never share the store and the
    // control.
    server_.reset();
    try {
        auto server = std::make_unique<BoardServer>(options_, *store_, *control_);
        // Moving the terminal out makes it serve one attempt only, even if that attempt fails.
        std::unique_ptr<PseudoTerminal> terminal = std::move(nextTerminal_);
        std::string path = terminal ? server->start(std::move(*terminal)) : server->start();
        if (!path.empty()) server_ = std::move(server);
        return path;
    } catch (const std::exception&) {
        return {};  // no thread could be started
    }
}

void VirtualBoard::stop() {
    if (server_) server_->stop();
}

void VirtualBoard::unplug() {
    std::optional<PseudoTerminal> next = PseudoTerminal::open();
    // Without a spare terminal the pointer is null, and start() calls the server's start without
    // one.
    nextTerminal_ = next ? std::make_unique<PseudoTerminal>(std::move(*next)) : nullptr;
    stop();
}

bool VirtualBoard::running() const {
    return server_ && server_->running();
}

std::string VirtualBoard::slavePath() const {
    return server_ ? server_->slavePath() : std::string{};
}

}  // namespace board
