// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A virtual board started with the print loop the board benches watch.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "board/opcodes.h"
#include "board/virtual_board.h"
#include "support/board_line.h"

namespace bench_support {

// Starts `board`, opens its line and downloads a loop that prints 123 for ever. Gives the
// open line, or -1 after saying why.
inline int StartPrintLoop(board::VirtualBoard& board) {
    const std::string path = board.start();
    const int fd = path.empty() ? -1 : OpenRaw(path);
    if (fd < 0) {
        std::printf("no virtual board\n");
        return -1;
    }
    using board::Opcode;
    using board::Word;
    const std::string program =
        DownloadBytes({Word(Opcode::LoadA, 123), Word(Opcode::PrintA), Word(Opcode::Goto, 1)});
    if (::write(fd, program.data(), program.size()) != static_cast<ssize_t>(program.size())) {
        std::printf("download failed\n");
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace bench_support
