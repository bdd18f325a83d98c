#include "board/standalone.h"

#include <signal.h>
#include <time.h>

#include <iostream>
#include <string>

#include "board/command_line.h"
#include "board/program_store.h"
#include "board/symbolic_link.h"

namespace board {

namespace {

sigset_t StopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

// True once a stop signal was taken or the board hung up; waits at most `wait` for a signal.
bool Ended(const VirtualBoard& virtualBoard, const sigset_t& signals, const timespec& wait) {
    return !virtualBoard.running() || ::sigtimedwait(&signals, nullptr, &wait) > 0;
}

// Runs until a stop signal arrives or the board hangs up by itself.
void WaitForEnd(const VirtualBoard& virtualBoard, const sigset_t& signals) {
    const timespec tick{0, 100'000'000};
    while (!Ended(virtualBoard, signals, tick)) {
    }
}

bool ShowPanel(VirtualBoard& virtualBoard, const sigset_t& signals, const PanelOpener& openPanel) {
    bool ended = false;
    const timespec noWait{0, 0};
    return openPanel(virtualBoard, [&] {
        ended = ended || Ended(virtualBoard, signals, noWait);
        return ended;
    });
}

int Serve(const CommandLine& line, const PanelOpener& openPanel) {
    const std::string& eeprom = line.board.eepromFile;
    const std::string problem = eeprom.empty() ? "" : StoreFileProblem(eeprom);
    if (!problem.empty()) {
        std::cerr << "kestrum-board: cannot keep the EEPROM in " << eeprom << ": " << problem
                  << '\n';
        return 1;
    }
    // Until the board runs, a stop signal ends the process at once, as for any program;
    // from then on it is taken here, so that the board is stopped and the link removed.
    // The board's thread (and any thread started later) takes no signals of its own.
    VirtualBoard virtualBoard(line.board);
    std::string path = virtualBoard.start();
    sigset_t signals = StopSignals();
    ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    if (path.empty()) {
        std::cerr << "kestrum-board: no pseudo-terminal could be opened\n";
        return 1;
    }
    if (!line.linkPath.empty() && !PlaceLink(path, line.linkPath)) {
        std::cerr << "kestrum-board: cannot make the link " << line.linkPath << '\n';
        return 1;
    }
    std::cout << path << std::endl;
    bool served = true;
    if (line.panel) {
        served = ShowPanel(virtualBoard, signals, openPanel);
    } else {
        WaitForEnd(virtualBoard, signals);
    }
    virtualBoard.stop();
    if (!line.linkPath.empty()) RemoveLink(path, line.linkPath);
    return served ? 0 : 1;
}

}  // namespace

int RunStandalone(std::span<const std::string_view> args, const char* version,
                  const PanelOpener& openPanel) {
    CommandLine line = ParseCommandLine(args);
    if (line.panel && !openPanel) line.error = "this kestrum-board has no front panel";
    if (!line.error.empty()) {
        std::cerr << "kestrum-board: " << line.error
                  << " (kestrum-board --help lists the options)\n";
        return 2;
    }
    if (line.help) {
        std::cout << UsageText();
        return 0;
    }
    if (line.version) {
        std::cout << "kestrum-board " << version << '\n';
        return 0;
    }
    return Serve(line, openPanel);
}

}  // namespace board
