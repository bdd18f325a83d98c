// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scripted stand-in for the serial line, for tests. While a RecordingDevice lives it is the
// opener of the installed port services: every PortOpen gets a connection that logs each call
// here, reads the bytes fed here and hands what is written to an optional responder (a
// pretend board).
//
//   serial::RecordingDevice line;
//   line.setResponder([](std::string_view sent) { return sent == "E" ? "123\r" : ""; });
//   serial::PortOpen("COM4:1000000,N,8,1");
//   serial::PortSetDtr(true);
//   EXPECT_EQ(line.calls("dtr"), (std::vector<std::string>{"dtr off", "dtr on"}));
//
// The log holds one text per call, in order:
//   "open COM4" / "open COM4 failed", "configure" / "configure failed", "timeouts 300"
//   (the constant c), "queues 512", "write p3\r" (bytes with \r, \n, \t, \\ and \xNN escapes),
//   "read 65" / "read -1", "purge", "waiting 3", "dtr on" / "dtr off", "rts on" / "rts off",
//   "close". A call that fails because the line vanished ends in " failed".
// An opened line starts with DTR and RTS on, as a real port does when it is opened, so a
// test sees whether PortOpen dropped them.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "serial/port_services.h"

namespace serial {

struct RecordingLine;

class RecordingDevice {
  public:
    using Responder = std::function<std::string(std::string_view written)>;

    RecordingDevice();   // installs itself as the port services' opener
    ~RecordingDevice();  // puts back the services installed before
    RecordingDevice(const RecordingDevice&) = delete;
    RecordingDevice& operator=(const RecordingDevice&) = delete;

    // Script.
    void failOpens(bool fail);      // opens give no device, like a missing or busy port
    void failConfigure(bool fail);  // the device opens but refuses the line settings
    // The rate the line says it runs at once configured; 1,000,000 until set, none for a
    // line that does not say.
    void reportRate(std::optional<long> baud);
    void feed(std::string_view bytes);  // bytes the board sends, read in order
    // Called with the bytes of every write; what it returns is fed as the board's answer.
    void setResponder(Responder responder);
    void goSilent(bool silent);  // reads give -1 and the waiting count 0; fed bytes stay
    void vanish();               // unplugged: every call fails at once, opens too
    void comeBack();             // plugged in again: the next open works

    // What happened.
    std::vector<std::string> calls() const;
    std::vector<std::string> calls(std::string_view operation) const;  // by first word
    void clearCalls();
    std::string written() const;  // every byte written, across all writes
    void clearWritten();
    std::string pendingInput() const;  // fed bytes not yet read
    bool dtr() const;
    bool rts() const;
    int openCount() const;  // successful opens
    std::string lastOpenedName() const;

  private:
    std::shared_ptr<RecordingLine> line_;
    ScopedPortServices installed_;
};

// Escapes bytes as the log shows them: printable ASCII as it is, \r \n \t \\, else \xNN.
std::string EscapedBytes(std::string_view bytes);

}  // namespace serial
