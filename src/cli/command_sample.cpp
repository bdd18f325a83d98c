// SPDX-License-Identifier: GPL-3.0-or-later
// sample: a plot mode's sweep without a canvas. The samples are asked for and timed exactly
// as the plot takes them (lab/sweep.h) and written as CSV in the format of "Save samples...",
// a row as each sample comes, flushed at least once a second. With --count 0 it runs until
// stopped: a logger whose memory does not grow. A value the board did not answer leaves its
// field empty; the command then ends with 1, saying how many samples went unanswered. A write
// that fails ends it with exit code 4 and the reason.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/connection.h"
#include "cli/mode_words.h"
#include "cli/option_values.h"
#include "cli/waiting.h"
#include "files/recording_output_file.h"
#include "lab/last_cycle.h"
#include "lab/plot_clock.h"
#include "lab/plot_run.h"
#include "lab/sweep.h"
#include "lab/time_fields.h"
#include "serial/port.h"

namespace cli {
namespace {

// The seconds per grid column the window's time field starts with.
constexpr std::string_view kDefaultSecondsPerColumn = "0,2";
constexpr double kFlushMillis = 1000;

lab::PlotMode ModeNamed(const std::string& name) {
    if (const std::optional<lab::PlotMode> mode = ModeOfWord(name)) return *mode;
    FailUsage("unknown mode \"" + name + "\" for sample (" + ModeWordList() + ")");
}

// Where the rows go: standard output, or a file made for them. Every write is checked: the
// first that fails (a full disk, a pipe whose reader went away) is kept with its reason, and
// nothing more is written.
class CsvOutput {
  public:
    explicit CsvOutput(const std::optional<std::string>& path)
        : name_(path ? "\"" + *path + "\"" : "standard output") {
        if (!path) return;
        file_ = std::fopen(path->c_str(), "wb");
        if (file_ == nullptr)
            throw CliError(kExitFileFailed,
                           "cannot write \"" + *path + "\": " + std::strerror(errno));
    }
    ~CsvOutput() {
        if (file_ != nullptr) std::fclose(file_);
    }
    CsvOutput(const CsvOutput&) = delete;
    CsvOutput& operator=(const CsvOutput&) = delete;

    // False once a write has failed.
    bool write(const std::string& text) {
        errno = 0;
        if (!failure_ && std::fwrite(text.data(), 1, text.size(), stream()) != text.size())
            fail(errno);
        return !failure_;
    }
    bool flush() {
        errno = 0;
        if (!failure_ && std::fflush(stream()) != 0) fail(errno);
        return !failure_;
    }
    // Writes out what waits and closes the file; a write that failed on the way raises
    // CliError (exit code 4) with its reason.
    void finish() {
        flush();
        if (file_ != nullptr) {
            errno = 0;
            const bool closed = std::fclose(file_) == 0;
            file_ = nullptr;
            if (!closed && !failure_) fail(errno);
        }
        if (failure_) throw CliError(kExitFileFailed, *failure_);
    }

  private:
    std::FILE* stream() { return file_ != nullptr ? file_ : stdout; }
    void fail(int error) {
        failure_ = "cannot write " + name_ + ": " + std::strerror(error != 0 ? error : EIO);
    }

    std::string name_;
    std::FILE* file_ = nullptr;
    std::optional<std::string> failure_;
};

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

// Writes each whole sample as a row, numbered and timed across the sweeps of the command. A
// sample read while the port was lost is no sample: it is dropped and the sweep ends. A write
// that fails ends the sweep as a stop request does.
class CsvSink : public lab::SweepSink {
  public:
    CsvSink(const lab::PlotModeSpec& modeRow, CsvOutput& output, bool& portLost,
            bool& stopRequested)
        : modeRow_(modeRow),
          record_(lab::EmptyRecordOf(modeRow)),
          output_(output),
          portLost_(portLost),
          stopRequested_(stopRequested) {
        stopUnless(output_.write(lab::SamplesCsvHeader(record_) + "\r\n"));
    }

    void kept(int /*index*/, double takenAtMillis, const lab::Sample& sample) override {
        if (serial::CurrentPortState() == serial::PortState::Lost) {
            portLost_ = true;
            return;
        }
        if (written_ == 0) origin_ = takenAtMillis;
        stopUnless(output_.write(lab::SampleCsvLine(
            record_, lab::MakeSampleRow(modeRow_, takenAtMillis - origin_, written_, sample))));
        ++written_;
        if (sample.unanswered.any()) ++unanswered_;
        if (takenAtMillis >= lastFlush_ + kFlushMillis) {
            stopUnless(output_.flush());
            lastFlush_ = takenAtMillis;
        }
    }

    int written() const { return written_; }
    int unanswered() const { return unanswered_; }

  private:
    void stopUnless(bool written) {
        if (!written) stopRequested_ = true;
    }

    const lab::PlotModeSpec& modeRow_;
    lab::SampleRecord record_;
    CsvOutput& output_;
    bool& portLost_;
    bool& stopRequested_;
    int written_ = 0;
    int unanswered_ = 0;
    double origin_ = 0;
    double lastFlush_ = 0;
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
    const lab::PlotModeSpec& modeRow = lab::SpecOf(mode);
    const auto countText = arguments.value("--count");
    const int count = countText ? Count("--count", *countText) : modeRow.samples;
    const double intervalMillis = IntervalMillis(arguments);
    const bool reconnect = !arguments.has("--no-reconnect");
    Connection connection(options);
    CsvOutput output(arguments.value("--output"));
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
    output.finish();
    if (portLost) {
        TellUnanswered(sink);
        throw CliError(kExitBoardFailed, connection.portText() + " did not come back");
    }
    if (sink.unanswered() > 0) throw CliError(kExitBoardFailed, UnansweredText(sink));
    return kExitDone;
}

}  // namespace cli
