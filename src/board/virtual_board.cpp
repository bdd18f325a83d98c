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

std::unique_ptr<ProgramStore> StoreFor(const BoardOptions& options) {
    if (options.eepromFile.empty()) return std::make_unique<MemoryProgramStore>();
    return std::make_unique<FileProgramStore>(options.eepromFile);
}

}  // namespace

VirtualBoard::VirtualBoard(BoardOptions options)
    : options_(std::move(options)),
      store_(StoreFor(options_)),
      control_(std::make_unique<BoardControl>()) {}

VirtualBoard::~VirtualBoard() {
    stop();
}

std::string VirtualBoard::start() {
    if (server_ && server_->running()) return server_->slavePath();
    server_.reset();
    try {
        auto server = std::make_unique<BoardServer>(options_, *store_, *control_);
        std::unique_ptr<BoardLine> line = std::move(nextLine_);
        std::string path = line ? server->start(std::move(line)) : server->start();
        if (!path.empty()) server_ = std::move(server);
        return path;
    } catch (const std::exception&) {
        return {};  // no thread could be started
    }
}

std::shared_ptr<MemoryLine> VirtualBoard::startInMemory() {
    if (server_ && server_->running()) return memoryLine_;
    server_.reset();
    try {
        auto line = std::make_shared<MemoryLine>();
        auto server = std::make_unique<BoardServer>(options_, *store_, *control_);
        if (server->start(std::make_unique<MemoryBoardLine>(line)).empty()) return nullptr;
        server_ = std::move(server);
        memoryLine_ = line;
        return line;
    } catch (const std::exception&) {
        return nullptr;  // no thread could be started
    }
}

void VirtualBoard::stop() {
    if (server_) server_->stop();
}

void VirtualBoard::unplug() {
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
