// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's two tables of 256 bytes. The label table holds each label's program address
// (entries 240 to 255 address the firmware's built-in subroutines). The data table is what a
// data file (.dat) loads and saves, what [Dat] sends to the signal generator and what
// "Plotter" fills with the samples of its sweep.

#include <array>
#include <cstdint>

namespace editor {

using LabelTable = std::array<std::uint8_t, 256>;
using DataTable = std::array<std::uint8_t, 256>;

}  // namespace editor
