// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The live readout of the lab panel (Timer2Timer): once a second the board's registers A to
// D, its analogue inputs AD0 to AD2 and its pin port, each asked for with its letter and read
// with ReadNumber, shown as the label's prefix and the number ("A=17", "AD0=200", "Pin=255").

#include <array>
#include <bitset>
#include <string>
#include <string_view>

namespace lab {

struct ReadoutRow {
    char letter;              // the request sent
    int labelNumber;          // Label1 to Label8
    std::string_view prefix;  // written right before the number, no blank
    // "AD0" of "AD0=": the name the row goes by in a file's header or on a command line.
    constexpr std::string_view name() const { return prefix.substr(0, prefix.size() - 1); }
};

// In the order of the exchange.
inline constexpr std::array<ReadoutRow, 8> kReadoutRows = {{
    {'A', 1, "A="},
    {'B', 2, "B="},
    {'C', 3, "C="},
    {'D', 4, "D="},
    {'E', 6, "AD0="},
    {'F', 7, "AD1="},
    {'G', 8, "AD2="},
    {'H', 5, "Pin="},
}};

// A set of the readout's rows, in the order of the exchange.
using ReadoutRows = std::bitset<kReadoutRows.size()>;

// The labels Label1 to Label8, by number.
class ReadoutLabels {
  public:
    virtual ~ReadoutLabels() = default;
    virtual void show(int labelNumber, std::string_view text) = 0;
};

// "AD0=200": the row's prefix and the decimal number.
std::string ReadoutText(const ReadoutRow& row, int value);

class Readout {
  public:
    // One readout tick. Without a ready port it returns at once: nothing sent, no label
    // changed. Otherwise it purges both queues, then sends each row's letter alone and reads
    // the answer, setting the row's label as soon as its answer is read. ReadNumber lets
    // pending events run, so a further tick can fall due inside a running one: that tick is
    // skipped (returns false at once), so ticks never nest.
    // A request that gets no whole answer within the read time-out, or whose letter the line
    // refuses, ends the tick: its label and the ones after it keep their texts, so a silent
    // board costs one time-out a tick, not eight. An answer that comes after its time-out
    // is dropped by the next tick's purge and never shows under another label (the protocol
    // names no request in its answers, so one later than the next request could not be
    // told apart).
    // Returns true when this call ran the exchange.
    bool tick(bool portReady, ReadoutLabels& labels);

    // Whether the last tick that ran got all its answers; when not, LastPortFailure says
    // why ("no answer from the board", or why the line refused the letter).
    bool answered() const { return answered_; }
    // The numbers the last tick that ran read, in the order of the exchange (kReadoutRows);
    // those after a request that got no answer keep their values of the tick before.
    const std::array<int, kReadoutRows.size()>& values() const { return values_; }
    // The rows, in the order of the exchange, whose labels show no fresh value: the last tick
    // that ran did not read them (a request before them or their own got no answer), or the
    // port was lost since. None before the first tick that failed.
    const ReadoutRows& stale() const { return stale_; }
    // The port was lost: no label shows a fresh value until a tick reads it again.
    void markStale() { stale_.set(); }

    // The window is closing (its closing may run inside a tick's ReadNumber): a running tick
    // ends when the answer it waits for returns, sending nothing more and leaving that row's
    // label as it was; every later tick returns at once. Nothing undoes it.
    void finish() { finished_ = true; }

    bool running() const { return running_; }

  private:
    bool running_ = false;
    bool finished_ = false;
    bool answered_ = true;
    std::array<int, kReadoutRows.size()> values_{};
    ReadoutRows stale_{};
};

}  // namespace lab
