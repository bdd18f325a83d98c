// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A serial line that notes the time of every call made on it, on the caller's own thread,
// so the pauses between writes are measured where they are made and no reader's scheduling
// blurs them. Installed as the port's device for as long as it lives.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "serial/port_services.h"
#include "serial/serial_device.h"

namespace device_test {

struct TimedCall {
    std::string what;  // "write <bytes>", "dtr on", "rts off", "purge", ...
    std::chrono::steady_clock::time_point at;
};

class TimedLine {
  public:
    TimedLine();   // installs itself as the port services' opener
    ~TimedLine();  // puts back the services installed before
    TimedLine(const TimedLine&) = delete;
    TimedLine& operator=(const TimedLine&) = delete;

    const std::vector<TimedCall>& calls() const { return *calls_; }
    std::vector<TimedCall> writes() const;
    void clear() { calls_->clear(); }

  private:
    std::shared_ptr<std::vector<TimedCall>> calls_;
    serial::ScopedPortServices installed_;
};

// Milliseconds from the first call whose text is `from` to the first later one that is `to`;
// negative when either is missing.
double MillisFromTo(const std::vector<TimedCall>& calls, const std::string& from,
                    const std::string& to);

}  // namespace device_test
