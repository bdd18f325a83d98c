// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/monitor.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>

#include "cli/cli_error.h"
#include "cli/option_values.h"
#include "cli/stop_signals.h"
#include "cli/waiting.h"
#include "device/output_line.h"
#include "device/output_terminal.h"
#include "device/protocol.h"
#include "serial/clock.h"
#include "serial/port.h"

namespace cli {
namespace {

// As often as the window's output timer looks while nothing is waiting.
constexpr double kOutputTickMillis = 10;

// "14:03:07.250 ": local time with milliseconds.
std::string TimeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    char text[32] = {};
    std::strftime(text, sizeof text, "%H:%M:%S", std::localtime(&seconds));
    char stamp[48] = {};
    std::snprintf(stamp, sizeof stamp, "%s.%03d ", text, static_cast<int>(millis));
    return stamp;
}

// The output terminal's line as a stream: each CR the terminal shows as a blank and the CR
// ends a line, and a LF right after it belongs to that line end (the board ends its numbers
// with CR LF); the line's own text is never read back.
class StandardOutputLine : public device::OutputLine {
  public:
    explicit StandardOutputLine(bool timestamp) : timestamp_(timestamp) {}

    std::string text() const override { return {}; }
    void setText(std::string_view /*bytes*/) override {}
    void setReason(const messages::Message& /*reason*/) override {}
    void append(std::string_view bytes) override {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const bool shownBlankOfCr =
                bytes[i] == ' ' && i + 1 < bytes.size() && bytes[i + 1] == device::kCarriageReturn;
            if (shownBlankOfCr) continue;
            put(bytes[i]);
        }
        std::fflush(stdout);
    }

  private:
    void put(char byte) {
        const bool lineFeedOfLineEnd = byte == '\n' && afterCarriageReturn_;
        afterCarriageReturn_ = byte == device::kCarriageReturn;
        if (lineFeedOfLineEnd) return;
        if (timestamp_ && atLineStart_) std::fputs(TimeStamp().c_str(), stdout);
        atLineStart_ = afterCarriageReturn_ || byte == '\n';
        std::fputc(afterCarriageReturn_ ? '\n' : byte, stdout);
    }

    bool timestamp_;
    bool atLineStart_ = true;
    bool afterCarriageReturn_ = false;
};

}  // namespace

MonitorOptions MonitorOptionsOf(const CommandArguments& arguments) {
    MonitorOptions options;
    options.timestamp = arguments.has("--timestamp");
    options.reconnect = !arguments.has("--no-reconnect");
    if (const auto seconds = arguments.value("--seconds"))
        options.seconds = PositiveSeconds("--seconds", *seconds);
    return options;
}

int Monitor(Connection& connection, const MonitorOptions& options) {
    StandardOutputLine line(options.timestamp);
    const double end = options.seconds ? serial::ClockMillis() + *options.seconds * 1000
                                       : std::numeric_limits<double>::infinity();
    const auto over = [end] { return serial::ClockMillis() >= end; };
    double nextPresenceCheck = serial::ClockMillis() + serial::kPresenceCheckMillis;
    // Like the window's output timer, the first tick comes one interval after the start.
    bool waitForTick = true;
    while (!StopSignalled() && !over()) {
        if (waitForTick) SleepUnlessStopped(kOutputTickMillis, over);
        device::OutputTick(connection.link(), line);
        waitForTick = serial::PortBytesWaiting() == 0;
        if (serial::ClockMillis() < nextPresenceCheck) continue;
        nextPresenceCheck = serial::ClockMillis() + serial::kPresenceCheckMillis;
        serial::PortCheckPresence();
        if (serial::CurrentPortState() != serial::PortState::Lost) continue;
        if (!connection.recover(options.reconnect, over))
            throw CliError(kExitBoardFailed, connection.portText() + " did not come back");
    }
    return kExitDone;
}

}  // namespace cli
