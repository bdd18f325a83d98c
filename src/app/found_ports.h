// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serial devices of the machine as the port box lists them after "COM1:" to "COM15:"
// and "SIM:": each by the name that stays when it comes back (its /dev/serial/by-id link;
// twin adapters without serial numbers by their /dev/serial/by-path link; else its path)
// and a colon, so that picking one opens that device. The tooltip says what the device is
// (maker, product, vendor:product id), its serial number, the device the name stands for
// now and which COMn name opens it.

#include <filesystem>
#include <vector>

#include "app/ui/port_combo_box.h"

namespace app {

// The devices found under `root` (serial::kMachineRoot on a real machine), in COMn order.
std::vector<ui::FoundPort> FoundSerialPorts(const std::filesystem::path& root);

}  // namespace app
