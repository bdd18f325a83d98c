// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/virtual_board.h"

#include <exception>
#include <utility>

#include "board/board_control.h"
#include "board/board_server.h"
#include "board/memory_line.h"
#include "board/program_store.h"

namespace board {

namespace {

// Keeps one program store and one control for the object's life and puts a fresh BoardServer on
// them at each start, so a stored program outlasts stop(). start() and startInMemory() both lead
// to startOn(), which keeps a server only if it came up with a name.
std::unique_ptr<ProgramStore> StoreFor(const BoardOptions& options) {
    if (options.eepromFile.empty()) return std::make_unique<MemoryProgramStore>();
    return std::make_unique<FileProgramStore>(options.eepromFile);
}

}  // namespace

// store_ is built from options_, so options_ must stay declared before it.
VirtualBoard::VirtualBoard(BoardOptions options)
    : options_(std::move(options)),
      store_(StoreFor(options_)),
      control_(std::make_unique<BoardControl>()) {}

VirtualBoard::~VirtualBoard() {
    stop();
}

std::string VirtualBoard::start() {
    if (server_ && server_->running()) return server_->slavePath();
    // The line is there only after unplug(); moving it out leaves null, so it serves one start.
    return startOn(std::move(nextLine_));
}

std::shared_ptr<MemoryLine> VirtualBoard::startInMemory() {
    if (server_ && server_->running()) return memoryLine_;
    auto line = std::make_shared<MemoryLine>();
    if (startOn(std::make_unique<MemoryBoardLine>(line)).empty()) return nullptr;
    memoryLine_ = line;
    return line;
}

std::string VirtualBoard::startOn(std::unique_ptr<BoardLine> line) {
    // The old server goes first, so that two never share the store and the control.
    server_.reset();
    try {
        auto server = std::make_unique<BoardServer>(options_, *store_, *control_);
        std::string name = line ? server->start(std::move(line)) : server->start();
        if (!name.empty()) server_ = std::move(server);
        return name;
    } catch (const std::exception&) {
        return {};  // no thread could be started
    }
}

void VirtualBoard::stop() {
    if (server_) server_->stop();
}

void VirtualBoard::unplug() {
    // If this gives null, the next start() has the server open a terminal itself.
    nextLine_ = OpenPseudoTerminalLine();
    stop();
}

bool VirtualBoard::running() const {
    return server_ && server_->running();
}

std::string VirtualBoard::slavePath() const {
    return server_ ? server_->slavePath() : std::string{};
}

}  // namespace board
