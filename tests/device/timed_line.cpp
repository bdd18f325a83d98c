// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/timed_line.h"

#include <algorithm>
#include <utility>

#include "serial/port.h"

namespace device_test {

namespace {

// Accepts whatever it is asked and reports an empty input, so the code under test runs on without
// waiting for data. Only configure, write, purge and the two control lines are noted; timeouts,
// queue sizes and reads leave no entry.
class TimedDevice : public serial::SerialDevice {
  public:
    explicit TimedDevice(std::shared_ptr<std::vector<TimedCall>> calls)
        : calls_(std::move(calls)) {}

    bool configure() override { return note("configure"); }
    bool setTimeouts(const serial::Timeouts&) override { return true; }
    bool setQueueSizes(int) override { return true; }
    bool write(std::string_view bytes) override { return note("write " + std::string(bytes)); }
    int readByte() override { return -1; }
    void purge() override { note("purge"); }
    unsigned bytesWaiting() override { return 0; }
    bool setDtr(bool on) override { return note(on ? "dtr on" : "dtr off"); }
    bool setRts(bool on) override { return note(on ? "rts on" : "rts off"); }

  private:
    // Returns true so that an override can note its call and report success in one expression.
    // Entries are appended without a lock, so calls have to come from one thread at a time.
    bool note(std::string what) {
        calls_->push_back({std::move(what), std::chrono::steady_clock::now()});
        return true;
    }

    std::shared_ptr<std::vector<TimedCall>> calls_;
};

serial::PortServices OpeningOn(std::shared_ptr<std::vector<TimedCall>> calls) {
    serial::PortServices services = serial::InstalledPortServices();
    // Ignores the port name and gives each newly opened device the same list, so calls from before
    // and after a reopening stand in one sequence.
    services.openDevice = [calls = std::move(calls)](const std::string&) {
        return std::make_unique<TimedDevice>(calls);
    };
    return services;
}

}  // namespace

// Relies on calls_ being declared before installed_: the list must exist when OpeningOn takes its
// pointer.
TimedLine::TimedLine()
    : calls_(std::make_shared<std::vector<TimedCall>>()), installed_(OpeningOn(calls_)) {}

TimedLine::~TimedLine() = default;

std::vector<TimedCall> TimedLine::writes() const {
    std::vector<TimedCall> writes;
    // With position 0, rfind tests only the start of the text, so this is a prefix check.
    std::copy_if(calls_->begin(), calls_->end(), std::back_inserter(writes),
                 [](const TimedCall& call) { return call.what.rfind("write ", 0) == 0; });
    return writes;
}

double MillisFromTo(const std::vector<TimedCall>& calls, const std::string& from,
                    const std::string& to) {
    const auto start = std::find_if(calls.begin(), calls.end(),
                                    [&](const TimedCall& call) { return call.what == from; });
    if (start == calls.end()) return -1;
    // Searching from the next entry lets `from` and `to` be the same text: for "write I" noted at
    // 10 ms and again at 60 ms the result is 50, not 0.
    const auto end = std::find_if(start + 1, calls.end(),
                                  [&](const TimedCall& call) { return call.what == to; });
    if (end == calls.end()) return -1;
    return std::chrono::duration<double, std::milli>(end->at - start->at).count();
}

}  // namespace device_test
