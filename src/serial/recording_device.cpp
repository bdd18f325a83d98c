// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/recording_device.h"

#include <array>
#include <string>
#include <utility>

#include "serial/serial_device.h"

namespace serial {

// Plays a serial line in memory and keeps a log of what is done to it. RecordingDevice installs an
// opener; each successful open gives a RecordedConnection, and all of them work on one shared
// RecordingLine. A write lands in the written bytes and may call the responder, whose reply joins
// the input that later reads take from. The setters of RecordingDevice change what the next call
// on the line meets, and its getters read back what happened. Shared ownership keeps the line
// alive for as long as a connection or the opener holds it.
struct RecordingLine {
    std::vector<std::string> calls;
    std::string written;
    std::string input;
    RecordingDevice::Responder responder;
    // Looked at only while opening, so a connection already open goes on working.
    bool failOpens = false;
    bool failConfigure = false;
    std::optional<long> rate = 1'000'000;
    // Holds the input back without dropping it: reads give -1 and the waiting count is 0, but
    // writes still succeed, and the bytes can be read once this is cleared.
    bool silent = false;
    // Not final for a connection, unlike in PosixSerialDevice: after comeBack() the same object
    // works again, with its unread input still there.
    bool vanished = false;
    bool dtr = false;
    bool rts = false;
    int openCount = 0;
    std::string lastOpenedName;

    void log(std::string text) { calls.push_back(std::move(text)); }
};

// Keeps the log printable and unambiguous: a backslash is doubled, and other bytes outside
// printable ASCII get exactly two hex digits. Byte 0x1B gives 1 and 11 as indexes, thus \x1B.
std::string EscapedBytes(std::string_view bytes) {
    static constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                  '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            text += "\\r";
        } else if (c == '\n') {
            text += "\\n";
        } else if (c == '\t') {
            text += "\\t";
        } else if (c == '\\') {
            text += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0x0F];
        }
    }
    return text;
}

namespace {

const char* OnOff(bool on) {
    return on ? "on" : "off";
}

// The mark goes at the end because calls(operation) compares the first word; failed calls are
// found along with the others.
std::string WithFailure(std::string text, bool failed) {
    if (failed) text += " failed";
    return text;
}

// One open of the recording line; it shares the line with the RecordingDevice and with
// every other connection, so the log survives the port being reopened.
class RecordedConnection final : public SerialDevice {
  public:
    explicit RecordedConnection(std::shared_ptr<RecordingLine> line) : line_(std::move(line)) {}
    ~RecordedConnection() override { line_->log("close"); }
    RecordedConnection(const RecordedConnection&) = delete;
    RecordedConnection& operator=(const RecordedConnection&) = delete;

    bool configure() override {
        const bool ok = !line_->vanished && !line_->failConfigure;
        line_->log(ok ? "configure" : "configure failed");
        return ok;
    }

    std::optional<long> reportedRate() override { return line_->rate; }
    bool vanished() const override { return line_->vanished; }

    bool setTimeouts(const Timeouts& timeouts) override {
        line_->log(WithFailure("timeouts " + std::to_string(timeouts.readTotalConstantMs),
                               line_->vanished));
        return !line_->vanished;
    }

    bool setQueueSizes(int bytes) override {
        line_->log(WithFailure("queues " + std::to_string(bytes), line_->vanished));
        return !line_->vanished;
    }

    bool write(std::string_view bytes) override {
        line_->log(WithFailure("write " + EscapedBytes(bytes), line_->vanished));
        if (line_->vanished) return false;
        line_->written.append(bytes);
        // The responder sees the bytes of this write alone. Its reply goes behind any unread input
        // and is there before write() returns, so a read right after it finds the answer.
        if (line_->responder) line_->input += line_->responder(bytes);
        return true;
    }

    int readByte() override {
        int byte = -1;
        if (!line_->vanished && !line_->silent && !line_->input.empty()) {
            // Through unsigned char, so that byte 0xFF reads as 255 and not as the -1 that means
            // no byte.
            byte = static_cast<unsigned char>(line_->input.front());
            line_->input.erase(0, 1);
        }
        // Logged even when nothing came, as "read -1"; no time-out is waited for.
        line_->log("read " + std::to_string(byte));
        return byte;
    }

    void purge() override {
        line_->log(WithFailure("purge", line_->vanished));
        if (!line_->vanished) line_->input.clear();
    }

    unsigned bytesWaiting() override {
        const bool quiet = line_->vanished || line_->silent;
        const auto count = quiet ? 0U : static_cast<unsigned>(line_->input.size());
        line_->log("waiting " + std::to_string(count));
        return count;
    }

    bool setDtr(bool on) override {
        line_->log(WithFailure(std::string("dtr ") + OnOff(on), line_->vanished));
        if (line_->vanished) return false;
        line_->dtr = on;
        return true;
    }

    bool setRts(bool on) override {
        line_->log(WithFailure(std::string("rts ") + OnOff(on), line_->vanished));
        if (line_->vanished) return false;
        line_->rts = on;
        return true;
    }

  private:
    std::shared_ptr<RecordingLine> line_;
};

std::unique_ptr<SerialDevice> OpenRecorded(const std::shared_ptr<RecordingLine>& line,
                                           const std::string& name) {
    // A refused open changes only the log: the count, the last name and the modem lines stay as
    // they were.
    if (line->failOpens || line->vanished) {
        line->log("open " + name + " failed");
        return nullptr;
    }
    line->log("open " + name);
    ++line->openCount;
    line->lastOpenedName = name;
    // Both lines come up on with every open, whatever an earlier connection had set.
    line->dtr = true;
    line->rts = true;
    return std::make_unique<RecordedConnection>(line);
}

// The services installed, with every name opening on `line`.
PortServices OpeningOn(std::shared_ptr<RecordingLine> line) {
    PortServices services = InstalledPortServices();
    services.openDevice = [line = std::move(line)](const std::string& name) {
        return OpenRecorded(line, name);
    };
    return services;
}

}  // namespace

RecordingDevice::RecordingDevice()
    : line_(std::make_shared<RecordingLine>()), installed_(OpeningOn(line_)) {}

RecordingDevice::~RecordingDevice() = default;

void RecordingDevice::failOpens(bool fail) {
    line_->failOpens = fail;
}
void RecordingDevice::failConfigure(bool fail) {
    line_->failConfigure = fail;
}
void RecordingDevice::reportRate(std::optional<long> baud) {
    line_->rate = baud;
}
// Takes bytes even while the line is silent or vanished; they wait until it can be read again.
void RecordingDevice::feed(std::string_view bytes) {
    line_->input.append(bytes);
}
void RecordingDevice::setResponder(Responder responder) {
    line_->responder = std::move(responder);
}
void RecordingDevice::goSilent(bool silent) {
    line_->silent = silent;
}
// Leaves no entry in the log; the calls that fail from now on do.
void RecordingDevice::vanish() {
    line_->vanished = true;
}
void RecordingDevice::comeBack() {
    line_->vanished = false;
}

std::vector<std::string> RecordingDevice::calls() const {
    return line_->calls;
}

std::vector<std::string> RecordingDevice::calls(std::string_view operation) const {
    std::vector<std::string> selected;
    for (const auto& call : line_->calls) {
        const std::string_view text = call;
        // An entry without a space, such as "close", is compared whole, since find() then gives
        // npos. "write" selects "write A" and "write A failed" alike.
        if (text.substr(0, text.find(' ')) == operation) selected.push_back(call);
    }
    return selected;
}

// Empties the log alone; the written bytes and the open count carry on.
void RecordingDevice::clearCalls() {
    line_->calls.clear();
}
// The raw bytes of the successful writes, joined without a mark between them; the log has them
// escaped and one entry per write.
std::string RecordingDevice::written() const {
    return line_->written;
}
void RecordingDevice::clearWritten() {
    line_->written.clear();
}
std::string RecordingDevice::pendingInput() const {
    return line_->input;
}
bool RecordingDevice::dtr() const {
    return line_->dtr;
}
bool RecordingDevice::rts() const {
    return line_->rts;
}
int RecordingDevice::openCount() const {
    return line_->openCount;
}
std::string RecordingDevice::lastOpenedName() const {
    return line_->lastOpenedName;
}

}  // namespace serial
