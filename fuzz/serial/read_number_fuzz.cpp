// SPDX-License-Identifier: GPL-3.0-or-later
// Random byte streams from a pretend board, read with ReadNumber until none is left: every
// result lies in 0..255, no call takes more than six bytes, and each call gives what the
// plain rule gives (digits up to CR, the sixth byte ends the number and is dropped, the
// number modulo 256).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "serial/pending_events.h"
#include "serial/port.h"
#include "serial/port_services.h"
#include "serial/read_number.h"
#include "serial/recording_device.h"

namespace {

struct Expected {
    int value;
    std::size_t consumed;
};

// The rule, written out plainly over what is left of the stream.
Expected ExpectedNumber(std::string_view left) {
    int value = 0;
    std::size_t consumed = 0;
    while (consumed < left.size()) {
        const char byte = left[consumed++];
        if (consumed == 6 || byte == '\r') break;
        if (byte >= '0' && byte <= '9') value = value * 10 + (byte - '0');
    }
    return {value % 256, consumed};
}

serial::RecordingDevice& Line() {
    static auto* line = [] {
        auto* recording = new serial::RecordingDevice();
        serial::PortOpen("FUZZ:1000000,N,8,1");
        return recording;
    }();
    return *line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    serial::RecordingDevice& line = Line();
    serial::PortPurge();
    line.clearCalls();
    const std::string_view stream(reinterpret_cast<const char*>(data), size);
    line.feed(stream);

    int bytesRead = 0;
    serial::PortServices counting = serial::InstalledPortServices();
    counting.processPendingEvents = [&] { ++bytesRead; };
    const serial::ScopedPortServices installed(std::move(counting));
    std::size_t position = 0;
    while (position < stream.size()) {
        const Expected expected = ExpectedNumber(stream.substr(position));
        bytesRead = 0;
        const int value = serial::ReadNumber();
        // Reads include the one that found nothing when the stream ran out mid-number.
        const bool ranOut = position + expected.consumed == stream.size() &&
                            stream[stream.size() - 1] != '\r' && expected.consumed < 6;
        if (value < 0 || value > 255) __builtin_trap();
        if (bytesRead > 6) __builtin_trap();
        if (value != expected.value) __builtin_trap();
        if (static_cast<std::size_t>(bytesRead) != expected.consumed + (ranOut ? 1 : 0)) {
            __builtin_trap();
        }
        position += expected.consumed;
    }
    if (!line.pendingInput().empty()) __builtin_trap();
    if (serial::ReadNumber() != 0) __builtin_trap();  // silence
    line.clearCalls();
    return 0;
}
