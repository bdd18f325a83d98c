// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board box and the port box: each change reopens the serial port with the port name
// and the fixed line settings, tells the user whether it opened, and sets DTR for the board.

#include <string_view>

#include "device/link_state.h"
#include "device/output_line.h"

namespace lab {

inline constexpr std::string_view kComOpenText = "COM open";
// PortSettings: the port name ("COM4:", "/dev/ttyACM0:") followed directly by these.
inline constexpr std::string_view kLineSettings = "1000000,N,8,1";

// Driver queues of 512 bytes each way, and timeouts from the constant 1200 ms: a board that
// is slow to answer at start-up is still waited for.
inline constexpr int kStartUpQueueSize = 512;
inline constexpr int kStartUpTimeoutConstant = 1200;

// Opens the port of link.portSettings and sets DTR for link.boardName, as start-up and both
// boxes do: DTR raised for "Pico" (exactly), dropped for any other name, also when the open
// failed. Sets and returns portReady.
bool OpenLinkPort(device::LinkState& link);
// What start-up sets on the port once the board profile is applied: queue sizes, timeouts.
void SetStartUpLineLimits();

// ComboBox1Change and ComboBox2Change: boardName and portSettings (portName followed by
// "1000000,N,8,1") into link, portReady cleared, the port reopened; the output line shows
// "COM error" when it did not open (portReady stays clear), else "COM open" (portReady set).
// DTR is raised for "Pico" (exactly) and dropped for any other name, also when the open
// failed. Returns portReady.
bool ReopenPort(device::LinkState& link, std::string_view portName, std::string_view boardName,
                device::OutputLine& line);

}  // namespace lab
