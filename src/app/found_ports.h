#pragma once
// The serial devices of the machine as the port box lists them after "COM1:" to "COM15:"
// and "SIM:": each by its path and a colon ("/dev/ttyACM0:"), so that picking one opens
// that device, with a tooltip saying what the device is and which COMn name stands for it.

#include <filesystem>
#include <vector>

#include "app/ui/port_combo_box.h"

namespace app {

// The ports under `sysClassTty` (serial::kSysClassTty on a real machine), in COMn order.
std::vector<ui::FoundPort> FoundSerialPorts(const std::filesystem::path& sysClassTty);

}  // namespace app
