// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-board: a virtual board on a pseudo-terminal, for trying the tool without hardware
// and for testing it against a peer that speaks the board's protocol; with --panel its front
// panel window shows the board at work. Without --panel no window system is touched.

#include <string>
#include <string_view>
#include <vector>

#include "board/standalone.h"
#include "board_panel/played_file.h"
#include "board_panel/standalone_panel.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return board::RunStandalone(
        args, KESTRUM_VERSION,
        [&](board::VirtualBoard& virtualBoard, const board::EndedCheck& ended,
            const std::string& playedFile) {
            return board_panel::RunStandalonePanel(argc, argv, virtualBoard.control(), ended,
                                                   playedFile);
        },
        board_panel::ReadPlayedTraceNotedInEnglish);
}
