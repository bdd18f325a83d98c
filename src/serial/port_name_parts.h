// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces of a port name that every system reads alike, for the system's own mapping of
// names to devices (device_paths.cpp, device_paths_windows.cpp); and the reason that mapping
// gives in its own words, for the reason every system gives alike (port_names.cpp).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "messages/message.h"

namespace serial {

inline constexpr std::string_view kComPrefix = "COM";

// n of "COMn" (any case), or nothing when the name is not of that form.
std::optional<std::size_t> ComNumberOf(std::string_view name);
// What the installed provider gives for the virtual board; nothing without one.
std::optional<std::string> VirtualBoardPath();
// Why a name that is neither empty nor SIM opens no device, in the system's own words.
messages::Message WhyNoSystemDevicePath(std::string_view name);

}  // namespace serial
