// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// From a device name (port_name_mapping.h) to the opened device behind the port: the
// installed services' own opener where they have one (tests, tools), "SIM" on the services'
// line to the virtual board, and any other name the system's device it maps to, opened
// exclusively. Nothing here raises.

#include <memory>
#include <string>
#include <string_view>

#include "messages/message.h"
#include "serial/port_failure.h"
#include "serial/serial_device.h"

namespace serial {

// Opens the device called `name`, or gives nullptr when it cannot be opened. `report` names
// the port and, when nothing opened, why.
std::unique_ptr<SerialDevice> OpenDevice(const std::string& name, PortFailure& report);

// Why `name` opens no device: no name at all, the virtual board not running, or, for any
// other name the system maps to none, the system's reason (a COMn beyond the machine's ports,
// a name that is no entry of /dev).
messages::Message WhyNoDevicePath(std::string_view name);

// The system's back end opens the device at `path` exclusively (termios; Win32 on Windows:
// posix_serial_device.cpp, win32_serial_device.cpp) for the port the user calls `name`.
// `report` names the port (on Linux with the path it stands for, where the two differ) and,
// when nothing opened, why; a user who may not open it learns the node's group.
std::unique_ptr<SerialDevice> OpenSystemSerialDevice(const std::string& name,
                                                     const std::string& path, PortFailure& report);

}  // namespace serial
