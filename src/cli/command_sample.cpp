// SPDX-License-Identifier: GPL-3.0-or-later
// sample: a plot mode's sweep without a canvas. The samples are asked for and timed exactly
// as the plot takes them (lab/sweep.h) and written as CSV in the format of "Save samples...",
// a row as each sample comes, flushed at least once a second. With --count 0 it runs until
// stopped: a logger whose memory does not grow. A value the board did not answer leaves its
// field empty; the command then ends with 1, saying how many samples went unanswered. A write
// that fails ends it with exit code 4 and the reason.

#include <cstdio>
#include <optional>
#include <string>

#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/connection.h"
#include "cli/mode_words.h"
#include "cli/option_values.h"
#include "cli/waiting.h"
#include "files/recording_output_file.h"
#include "lab/plot_clock.h"
#include "lab/plot_run.h"
#include "lab/sweep.h"
#include "lab/time_fields.h"
#include "recording/log_output.h"
#include "recording/samples_log.h"
#include "serial/port.h"

namespace cli {
namespace {

// The seconds per grid column the window's time field starts with.
constexpr std::string_view kDefaultSecondsPerColumn = "0,2";

lab::PlotMode ModeNamed(const std::string& name) {
    if (const std::optional<lab::PlotMode> mode = ModeOfWord(name)) return *mode;
    FailUsage("unknown mode \"" + name + "\" for sample (" + ModeWordList() + ")");
}

// The log's output, which says why it cannot be made or written with exit code 4.
recording::LogOutput OutputTo(const std::optional<std::string>& path) {
    try {
        return recording::LogOutput(path);
    } catch (const recording::LogWriteError& error) {
        throw CliError(kExitFileFailed, error.what());
    }
}

void FinishOutput(recording::LogOutput& output) {
    try {
        output.finish();
    } catch (const recording::LogWriteError& error) {
        throw CliError(kExitFileFailed, error.what());
    }
}

// The plot's clock, which also watches the port while a streaming mode waits for the board:
// a port lost meanwhile ends the wait as a stop request would.
class WatchingClock : public lab::SerialPlotClock {
  public:
    explicit WatchingClock(bool& portLost) : portLost_(portLost) {}
    void sleepInEvents(double ms) override {
        lab::SerialPlotClock::sleepInEvents(ms);
        if (now() < nextCheck_) return;
        nextCheck_ = now() + serial::kPresenceCheckMillis;
        serial::PortCheckPresence();
        if (serial::CurrentPortState() == serial::PortState::Lost) portLost_ = true;
    }

  private:
    bool& portLost_;
    double nextCheck_ = 0;
};

// Writes each whole sample as a row of the log. A sample read while the port was lost is no
// sample: it is dropped and the sweep ends. A write that fails ends the sweep as a stop
// request does.
class CsvSink : public lab::SweepSink {
  public:
    CsvSink(const lab::PlotModeTraits& modeRow, recording::LogOutput& output, bool& portLost,
            bool& stopRequested)
        : log_(modeRow, output), portLost_(portLost), stopRequested_(stopRequested) {
        stopUnless(output.ok());
    }

    void kept(int /*index*/, double takenAtMillis, const lab::Sample& sample) override {
        if (serial::CurrentPortState() == serial::PortState::Lost) {
            portLost_ = true;
            return;
        }
        stopUnless(log_.add(takenAtMillis, sample));
    }

    int written() const { return log_.written(); }
    int unanswered() const { return log_.unanswered(); }

  private:
    void stopUnless(bool written) {
        if (!written) stopRequested_ = true;
    }

    recording::SamplesLog log_;
    bool& portLost_;
    bool& stopRequested_;
};

// A streaming mode reads what a program on the board prints: said once while none comes.
void TellWaitingForNumbers(bool waiting) {
    if (waiting)
        std::fputs(
            "kestrum-cli: waiting for the board to print numbers (a program that prints "
            "them must run on it; Ctrl-C ends)\n",
            stderr);
}

std::string UnansweredText(const CsvSink& sink) {
    return std::to_string(sink.unanswered()) + " of " + std::to_string(sink.written()) +
           " samples got no answer from the board (their fields are empty)";
}

// Said before the command ends for another reason; the end itself says it otherwise.
void TellUnanswered(const CsvSink& sink) {
    if (sink.unanswered() > 0)
        std::fprintf(stderr, "kestrum-cli: %s\n", UnansweredText(sink).c_str());
}

double IntervalMillis(const CommandArguments& arguments) {
    const auto seconds = arguments.value("--interval");
    if (!seconds) return lab::MeasDelay(kDefaultSecondsPerColumn);
    return PositiveSeconds("--interval", *seconds) * 1000;
}

}  // namespace

int RunSample(const ToolOptions& options, const CommandArguments& arguments) {
    const lab::PlotMode mode = ModeNamed(arguments.positionals.front());
    const lab::PlotModeTraits& modeRow = lab::TraitsOf(mode);
    const auto countText = arguments.value("--count");
    const int count = countText ? Count("--count", *countText) : modeRow.samples;
    const double intervalMillis = IntervalMillis(arguments);
    const bool reconnect = !arguments.has("--no-reconnect");
    Connection connection(options);
    recording::LogOutput output = OutputTo(arguments.value("--output"));
    connection.open();

    bool stopRequested = false;
    bool portLost = false;
    const StopSignalHooks hooks(stopRequested);
    files::KeepBrokenPipesFromEndingTheProgram();  // a closed pipe fails a write, told as such
    WatchingClock clock(portLost);
    lab::SerialSampleSource source = lab::SerialSourceFor(mode);
    source.giveUpWhen([&] { return stopRequested || portLost; });
    CsvSink sink(modeRow, output, portLost, stopRequested);
    const lab::SweepTiming timing{
        .clock = clock,
        .breakers = {stopRequested, portLost},
        .intervalMillis = [intervalMillis] { return intervalMillis; },
        .waitingForNumbers = TellWaitingForNumbers,
    };
    for (;;) {
        if (modeRow.setsLongReadTimeout) source.setReadTimeout(lab::kLongReadTimeout);
        const int left = count == lab::kUntilStopped ? lab::kUntilStopped : count - sink.written();
        if (count != lab::kUntilStopped && left <= 0) break;
        lab::RunSweep(modeRow, source, left, sink, timing);
        if (!output.flush() || !portLost || stopRequested) break;
        if (!reconnect) TellUnanswered(sink);
        if (!connection.recover(reconnect, [&] { return stopRequested; })) break;
        portLost = false;
    }
    FinishOutput(output);
    if (portLost) {
        TellUnanswered(sink);
        throw CliError(kExitBoardFailed, connection.portText() + " did not come back");
    }
    if (sink.unanswered() > 0) throw CliError(kExitBoardFailed, UnansweredText(sink));
    return kExitDone;
}

}  // namespace cli
