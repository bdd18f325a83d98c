// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A serial line whose board never stops printing: every read gives the next byte of a short
// text with CRs in it, at once. Installed as the port's device, it makes a Timer1 tick cost
// only what device control and the output line do with the bytes.

#include <memory>
#include <string>
#include <string_view>

#include "serial/port.h"
#include "serial/port_services.h"
#include "serial/serial_device.h"

namespace device_bench {

class EndlessBoard : public serial::SerialDevice {
  public:
    bool configure() override { return true; }
    bool setTimeouts(const serial::Timeouts&) override { return true; }
    bool setQueueSizes(int) override { return true; }
    bool write(std::string_view) override { return true; }
    int readByte() override {
        const auto byte = static_cast<unsigned char>(kPrinted[next_]);
        next_ = (next_ + 1) % kPrinted.size();
        return byte;
    }
    void purge() override {}
    unsigned bytesWaiting() override { return 4096; }
    bool setDtr(bool) override { return true; }
    bool setRts(bool) override { return true; }

  private:
    static constexpr std::string_view kPrinted = "A=123\rPin=7\r\xb5s\r";
    std::size_t next_ = 0;
};

// Opens the port on an endless board; the opener stays installed for the whole run.
inline void OpenEndlessBoard() {
    serial::PortServices services = serial::InstalledPortServices();
    services.openDevice = [](const std::string&) { return std::make_unique<EndlessBoard>(); };
    serial::InstallPortServices(std::move(services));
    serial::PortOpen("BENCH:1000000,N,8,1");
}

}  // namespace device_bench
