// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/standalone.h"

#include <signal.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>

#include "board/board_plug.h"
#include "board/clock.h"
#include "board/command_line.h"
#include "board/program_store.h"

namespace board {

namespace {

constexpr Micros kTick = 100 * kMicrosPerMilli;  // how soon a board that hung up is noticed

// The signals the board takes itself once it runs: the stop signals, and SIGUSR1, which
// unplugs and replugs it. They are blocked and taken with sigtimedwait(), so that no
// handler runs in the middle of anything.
sigset_t TakenSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGUSR1);
    return set;
}

enum class Signal { None, Stop, Replug };

// Waits at most `wait` for one of `signals`.
Signal TakeSignal(const sigset_t& signals, Micros wait) {
    const timespec span{static_cast<time_t>(wait / kMicrosPerSecond),
                        static_cast<long>(wait % kMicrosPerSecond * 1000)};
    int number = ::sigtimedwait(&signals, nullptr, &span);
    if (number == SIGUSR1) return Signal::Replug;
    return number > 0 ? Signal::Stop : Signal::None;
}

// How long the board may be left alone: a tick, or less when the plug has something due.
Micros WaitFor(const BoardPlug& plug, const Clock& clock) {
    return std::clamp<Micros>(plug.nextDue() - clock.now(), 0, kTick);
}

// Takes a signal that came within `wait` and does what is due. True once a stop signal was
// taken or the board is gone for good (it hung up by itself or could not come back).
bool Ended(BoardPlug& plug, const Clock& clock, const sigset_t& signals, Micros wait) {
    Signal signal = TakeSignal(signals, wait);
    if (signal == Signal::Stop) return true;
    if (signal == Signal::Replug) plug.requestReplug();
    return !plug.advance(clock.now());
}

// Runs until a stop signal arrives or the board is gone for good.
void WaitForEnd(BoardPlug& plug, const Clock& clock, const sigset_t& signals) {
    while (!Ended(plug, clock, signals, WaitFor(plug, clock))) {
    }
}

bool ShowPanel(const CommandLine& line, VirtualBoard& virtualBoard, BoardPlug& plug,
               const Clock& clock, const sigset_t& signals, const PanelOpener& openPanel) {
    bool ended = false;
    const EndedCheck endedCheck = [&] {
        ended = ended || Ended(plug, clock, signals, 0);
        return ended;
    };
    const std::string playedFile = line.ad0From.empty() ? "" : SplitPlayedFile(line.ad0From).path;
    return openPanel(virtualBoard, endedCheck, playedFile);
}

Micros ReplugEvery(const CommandLine& line) {
    if (line.replugEverySeconds <= 0) return kNever;
    return std::llround(line.replugEverySeconds * kMicrosPerSecond);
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
    const SteadyClock clock;
    VirtualBoard virtualBoard(line.board);
    std::string path = virtualBoard.start();
    sigset_t signals = TakenSignals();
    ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    BoardPlug plug(virtualBoard, line.linkPath, ReplugEvery(line), std::cout, std::cerr);
    if (!plug.plugIn(path, clock.now())) return 1;
    bool served = true;
    if (line.panel) {
        served = ShowPanel(line, virtualBoard, plug, clock, signals, openPanel);
    } else {
        WaitForEnd(plug, clock, signals);
    }
    plug.end();
    return served && !plug.failed() ? 0 : 1;
}

// Reads the trace --ad0-from names into the board's options; false (with the message on
// the standard error output) when it cannot be played.
bool ReadPlayedFile(CommandLine& line, const TraceReader& readTrace) {
    if (line.ad0From.empty()) return true;
    const PlayedFileChoice choice = SplitPlayedFile(line.ad0From);
    try {
        std::string note;
        line.board.ad0Trace =
            std::make_shared<const PlayedTrace>(readTrace(choice.path, choice.column, note));
        if (!note.empty()) std::cerr << "kestrum-board: --ad0-from: " << note << '\n';
        return true;
    } catch (const std::exception& error) {
        std::cerr << "kestrum-board: --ad0-from: " << error.what() << '\n';
        return false;
    }
}

}  // namespace

int RunStandalone(std::span<const std::string_view> args, const char* version,
                  const PanelOpener& openPanel, const TraceReader& readTrace) {
    CommandLine line = ParseCommandLine(args);
    if (line.panel && !openPanel) line.error = "this kestrum-board has no front panel";
    if (!line.ad0From.empty() && !readTrace) line.error = "this kestrum-board plays no files";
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
    if (!ReadPlayedFile(line, readTrace)) return 2;
    return Serve(line, openPanel);
}

}  // namespace board
