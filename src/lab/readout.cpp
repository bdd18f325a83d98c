// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/readout.h"

#include <optional>

#include "device/protocol.h"
#include "serial/port.h"

namespace lab {

namespace {

// Marks a tick as running for as long as it lasts, also when a label throws.
class RunningTick {
  public:
    explicit RunningTick(bool& running) : running_(running) { running_ = true; }
    ~RunningTick() { running_ = false; }
    RunningTick(const RunningTick&) = delete;
    RunningTick& operator=(const RunningTick&) = delete;

  private:
    bool& running_;
};

}  // namespace

std::string ReadoutText(const ReadoutRow& row, int value) {
    return std::string(row.prefix) + device::DecimalText(value);
}

bool Readout::tick(bool portReady, ReadoutLabels& labels) {
    if (!portReady || running_ || finished_) return false;
    const RunningTick running(running_);
    serial::PortPurge();
    answered_ = true;
    for (std::size_t i = 0; i < kReadoutRows.size(); ++i) {
        const ReadoutRow& row = kReadoutRows[i];
        const std::optional<int> value = device::Ask(row.letter);
        if (finished_) break;  // finished while this answer was awaited: it is no answer
        if (!value) {
            answered_ = false;
            for (std::size_t rest = i; rest < kReadoutRows.size(); ++rest)
                stale_.set(rest);
            break;
        }
        values_[i] = *value;
        stale_.reset(i);
        labels.show(row.labelNumber, ReadoutText(row, *value));
    }
    return true;
}

}  // namespace lab
