// kestrum-board: a virtual board on a pseudo-terminal, for trying the tool without hardware
// and for testing it against a peer that speaks the board's protocol.

#include <signal.h>
#include <time.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "board/command_line.h"
#include "board/program_store.h"
#include "board/symbolic_link.h"
#include "board/virtual_board.h"

namespace {

sigset_t StopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

// Runs until a stop signal arrives or the board hangs up by itself.
void WaitForEnd(const board::VirtualBoard& virtualBoard, const sigset_t& signals) {
    const timespec tick{0, 100'000'000};
    while (virtualBoard.running()) {
        if (::sigtimedwait(&signals, nullptr, &tick) > 0) return;
    }
}

int Serve(const board::CommandLine& line) {
    const std::string& eeprom = line.board.eepromFile;
    const std::string problem = eeprom.empty() ? "" : board::StoreFileProblem(eeprom);
    if (!problem.empty()) {
        std::cerr << "kestrum-board: cannot keep the EEPROM in " << eeprom << ": " << problem
                  << '\n';
        return 1;
    }
    // Until the board runs, a stop signal ends the process at once, as for any program;
    // from then on it is taken here, so that the board is stopped and the link removed.
    // The board's thread takes no signals of its own.
    board::VirtualBoard virtualBoard(line.board);
    std::string path = virtualBoard.start();
    sigset_t signals = StopSignals();
    ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    if (path.empty()) {
        std::cerr << "kestrum-board: no pseudo-terminal could be opened\n";
        return 1;
    }
    if (!line.linkPath.empty() && !board::PlaceLink(path, line.linkPath)) {
        std::cerr << "kestrum-board: cannot make the link " << line.linkPath << '\n';
        return 1;
    }
    std::cout << path << std::endl;
    WaitForEnd(virtualBoard, signals);
    virtualBoard.stop();
    if (!line.linkPath.empty()) board::RemoveLink(path, line.linkPath);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    board::CommandLine line = board::ParseCommandLine(args);
    if (!line.error.empty()) {
        std::cerr << "kestrum-board: " << line.error
                  << " (kestrum-board --help lists the options)\n";
        return 2;
    }
    if (line.help) {
        std::cout << board::UsageText();
        return 0;
    }
    if (line.version) {
        std::cout << "kestrum-board " << KESTRUM_VERSION << '\n';
        return 0;
    }
    return Serve(line);
}
